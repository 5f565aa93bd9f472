/*
 * Simulates a store whose payments outlive the program. Buy writes a paid transaction to the
 * journal and queues its outcome, DeliverPending hands queued outcomes to the bound handlers, and
 * FinishTransaction removes the journal record. Until then Bind and RestoreUnfinished can queue
 * the same transaction again. The journal is read afresh for each query, so it, and not a cached
 * copy, decides what is unfinished.
 */
#include "platform/purchase/PurchaseService.h"

#include <nlohmann/json.hpp>

#include "fmt/format.h"
#include "platform/log/LogSink.h"
#include "platform/prefs/PlayerPrefs.h"

namespace varnhold::platform {

namespace {
// These keys name data already saved in players' preferences; under a changed key, unfinished
// purchases would no longer be found.
const std::string kUnfinishedKey = "Store/Unfinished";
const std::string kNextTransactionKey = "Store/NextTransaction";
}  // namespace

PurchaseService::PurchaseService(ProductCatalog catalog, LogSink* log, PlayerPrefs* journal)
    : products(std::move(catalog)), log(log), journal(journal) {
    // The own journal lives on the heap, so the raw pointer to it stays valid when the service is
    // moved. A journal passed in is not owned and must outlive the service.
    if (!this->journal) {
        ownJournal = std::make_unique<PlayerPrefs>();
        this->journal = ownJournal.get();
    }
}

bool PurchaseService::Bind(const std::string& productId, CompleteHandler onComplete, FailedHandler onFailed) {
    if (!products.Find(productId)) {
        LogError(fmt::format("purchase handlers not bound: unknown product \"{}\"", productId));
        return false;
    }
    handlers[productId] = {std::move(onComplete), std::move(onFailed)};
    // Queued after the handlers are stored; delivery waits for DeliverPending, so no handler runs
    // inside Bind.
    QueueUnfinished(productId);
    return true;
}

bool PurchaseService::Buy(const std::string& productId) {
    const Product* product = products.Find(productId);
    if (!product) {
        LogError(fmt::format("purchase refused: unknown product \"{}\"", productId));
        return false;
    }
    auto bound = handlers.find(productId);
    if (bound == handlers.end() || !bound->second.onComplete) {
        // Taking the payment with nobody to grant the goods would lose the player's money.
        LogError(fmt::format("purchase refused: no handler for product \"{}\"", productId));
        return false;
    }
    // Decided before an id is taken, so a failed purchase leaves no trace in the journal. A
    // refused call returns earlier and does not use up failNext.
    std::optional<std::string> failure = TakeFailure(productId);
    if (failure) {
        pending.push_back({*product, std::move(failure), {}});
        return true;
    }
    // Paid: the store keeps the transaction until the game says the goods are granted.
    const std::string transactionId = NewTransactionId();
    // The journal is written before the outcome is queued: if the program ends in between, the
    // next Bind of this product finds the transaction.
    Transactions unfinished = Unfinished();
    unfinished[transactionId] = productId;
    Record(unfinished);
    pending.push_back({*product, std::nullopt, transactionId});
    // The copy carries the same transaction id, by which a handler can tell a repeat from a second
    // payment. A failed purchase returns earlier and leaves repeatNext set.
    if (repeatNext) pending.push_back(pending.back());
    repeatNext = false;
    return true;
}

std::optional<std::string> PurchaseService::TakeFailure(const std::string& productId) {
    // failNext serves one purchase and outranks a product's own failure, which stays until it is
    // cleared. The clear is needed because a moved-from string has no specified content.
    if (!failNext.empty()) {
        std::string reason = std::move(failNext);
        failNext.clear();
        return reason;
    }
    auto it = failingProducts.find(productId);
    if (it != failingProducts.end()) return it->second;
    return std::nullopt;
}

void PurchaseService::DeliverPending() {
    // Handlers may call Buy or Bind, which add to pending; looping over a separate list keeps the
    // iteration valid.
    auto outcomes = std::move(pending);
    pending.clear();
    for (const auto& outcome : outcomes) Deliver(outcome);
}

void PurchaseService::Deliver(const Outcome& outcome) {
    auto bound = handlers.find(outcome.product.id);
    if (bound == handlers.end()) return;  // handlers are never removed, so this cannot happen after Buy
    Handlers target = bound->second;      // a handler may rebind its own product while it runs
    if (!outcome.failure) {
        // The transaction stays in the journal after this call until FinishTransaction is called.
        // If the product was rebound without a completion handler, the outcome is dropped but its
        // record remains.
        if (target.onComplete) target.onComplete(outcome.product, outcome.transactionId);
        return;
    }
    if (target.onFailed)
        target.onFailed(outcome.product.id, *outcome.failure);
    else
        LogError(fmt::format("purchase of \"{}\" failed: {}", outcome.product.id, *outcome.failure));
}

void PurchaseService::SetFailProduct(const std::string& productId, std::string reason) {
    if (reason.empty())
        failingProducts.erase(productId);
    else
        failingProducts[productId] = std::move(reason);
}

void PurchaseService::FinishTransaction(const std::string& transactionId) {
    Transactions unfinished = Unfinished();
    // An unknown or already finished id erases nothing, so finishing twice is harmless and writes
    // nothing.
    if (unfinished.erase(transactionId) > 0) Record(unfinished);
}

void PurchaseService::RestoreUnfinished() {
    // Covers bound products; transactions of the others wait in the journal until Bind.
    for (const auto& [productId, bound] : handlers) QueueUnfinished(productId);
}

size_t PurchaseService::UnfinishedCount() const { return Unfinished().size(); }

void PurchaseService::QueueUnfinished(const std::string& productId) {
    const Product* product = products.Find(productId);
    if (!product) return;
    // The map sorts ids as text, so T10 is queued before T2.
    for (const auto& [transactionId, owner] : Unfinished())
        if (owner == productId && !IsPending(transactionId))
            pending.push_back({*product, std::nullopt, transactionId});
}

bool PurchaseService::IsPending(const std::string& transactionId) const {
    for (const Outcome& outcome : pending)
        if (outcome.transactionId == transactionId) return true;
    return false;
}

PurchaseService::Transactions PurchaseService::Unfinished() const {
    Transactions transactions;
    // A missing key means no purchase was recorded yet and must not be logged as damage.
    if (!journal->HasKey(kUnfinishedKey)) return transactions;
    const std::string text = journal->GetString(kUnfinishedKey);
    // With false as the last argument, bad text gives a discarded value instead of an exception,
    // and the is_object test catches it.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        LogError("the store's journal of unfinished purchases is damaged; it is ignored");
        return transactions;
    }
    for (const auto& [transactionId, productId] : parsed.items())
        if (productId.is_string()) transactions[transactionId] = productId.get<std::string>();
    return transactions;
}

// Saved at once: a payment taken must survive the program ending before its goods are granted.
void PurchaseService::Record(const Transactions& transactions) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [transactionId, productId] : transactions) object[transactionId] = productId;
    journal->SetString(kUnfinishedKey, object.dump());
    journal->Save();
}

// Counts T1, T2 and so on. The raised counter reaches the disk with the Save in Record, so Buy
// must call Record afterwards or a restart could hand out the same id again.
std::string PurchaseService::NewTransactionId() {
    const int32_t number = journal->GetInt(kNextTransactionKey, 1);
    journal->SetInt(kNextTransactionKey, number + 1);
    return fmt::format("T{}", number);
}

void PurchaseService::LogError(std::string_view text) const {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
