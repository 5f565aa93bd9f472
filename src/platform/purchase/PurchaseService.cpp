#include "platform/purchase/PurchaseService.h"

#include "fmt/format.h"
#include "platform/log/LogSink.h"

namespace varnhold::platform {

PurchaseService::PurchaseService(ProductCatalog catalog, LogSink* log)
    : products(std::move(catalog)), log(log) {}

bool PurchaseService::Bind(const std::string& productId, CompleteHandler onComplete, FailedHandler onFailed) {
    if (!products.Find(productId)) {
        LogError(fmt::format("purchase handlers not bound: unknown product \"{}\"", productId));
        return false;
    }
    handlers[productId] = {std::move(onComplete), std::move(onFailed)};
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
    pending.push_back({*product, TakeFailure(productId)});
    return true;
}

std::optional<std::string> PurchaseService::TakeFailure(const std::string& productId) {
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
    auto outcomes = std::move(pending);
    pending.clear();
    for (const auto& outcome : outcomes) Deliver(outcome);
}

void PurchaseService::Deliver(const Outcome& outcome) {
    auto bound = handlers.find(outcome.product.id);
    if (bound == handlers.end()) return;  // handlers are never removed, so this cannot happen after Buy
    Handlers target = bound->second;      // a handler may rebind its own product while it runs
    if (!outcome.failure) {
        if (target.onComplete) target.onComplete(outcome.product);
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

void PurchaseService::LogError(std::string_view text) const {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
