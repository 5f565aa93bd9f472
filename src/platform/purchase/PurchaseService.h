#pragma once
// The sandbox in-app purchase store: sells the catalogue's products and reports each outcome to its handlers.
// Like a real store it keeps every paid purchase as an unfinished transaction, in its journal (the device's
// preferences), until the game finishes it after granting the goods; unfinished ones are delivered again.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/purchase/ProductCatalog.h"

namespace varnhold::platform {

class LogSink;

class PurchaseService {
public:
    // `transactionId` names one payment; the same payment may be delivered more than once.
    using CompleteHandler = std::function<void(const Product& product, const std::string& transactionId)>;
    using FailedHandler = std::function<void(const std::string& productId, const std::string& reason)>;

    PurchaseService(ProductCatalog catalog, LogSink* log, PlayerPrefs* journal = nullptr);
    PurchaseService(PurchaseService&&) = default;
    PurchaseService& operator=(PurchaseService&&) = default;

    const ProductCatalog& catalog() const { return products; }

    // Sets the handlers that receive a product's outcomes (replacing earlier ones); false for an unknown id.
    // The product's unfinished transactions (say, paid before the program quit) are queued again.
    bool Bind(const std::string& productId, CompleteHandler onComplete, FailedHandler onFailed);

    // Starts a purchase. Like a real store, the outcome arrives later: it is queued and handed to the
    // handlers by DeliverPending(), which the engine calls once a frame on the main thread. Returns false,
    // with a log line, for an unknown product or one without a completion handler.
    bool Buy(const std::string& productId);
    // Hands every queued outcome to its handlers, in the order bought. Purchases started by a handler
    // are delivered on the next call.
    void DeliverPending();
    size_t PendingCount() const { return pending.size(); }

    // The goods of a completed purchase are granted: the store forgets the transaction.
    void FinishTransaction(const std::string& transactionId);
    // Queues every unfinished transaction that is not queued already.
    void RestoreUnfinished();
    size_t UnfinishedCount() const;

    // Test controls: the next purchase fails with `reason`, or every purchase of one product does;
    // an empty reason clears either.
    void SetFailNext(std::string reason) { failNext = std::move(reason); }
    void SetFailProduct(const std::string& productId, std::string reason);
    // Test control: the next completed purchase is delivered twice, as stores sometimes do.
    void SetRepeatNext(bool repeat) { repeatNext = repeat; }

private:
    struct Handlers {
        CompleteHandler onComplete;
        FailedHandler onFailed;
    };
    struct Outcome {
        Product product;
        std::optional<std::string> failure;
        std::string transactionId;  // empty for a failure
    };
    // Transaction id -> product id, as the journal holds them.
    using Transactions = std::map<std::string, std::string>;

    void Deliver(const Outcome& outcome);
    std::optional<std::string> TakeFailure(const std::string& productId);
    void LogError(std::string_view text) const;
    Transactions Unfinished() const;
    void Record(const Transactions& transactions);
    std::string NewTransactionId();
    bool IsPending(const std::string& transactionId) const;
    void QueueUnfinished(const std::string& productId);

    ProductCatalog products;
    LogSink* log;
    PlayerPrefs* journal;
    std::unique_ptr<PlayerPrefs> ownJournal;  // without the device's preferences the journal lives here
    std::map<std::string, Handlers> handlers;
    std::map<std::string, std::string> failingProducts;
    std::string failNext;  // empty: none
    bool repeatNext = false;
    std::vector<Outcome> pending;
};

}  // namespace varnhold::platform
