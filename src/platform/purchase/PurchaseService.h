#pragma once
// The sandbox in-app purchase store: sells the catalogue's products and reports each outcome to its handlers.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchase/ProductCatalog.h"

namespace varnhold::platform {

class LogSink;

class PurchaseService {
public:
    using CompleteHandler = std::function<void(const Product& product)>;
    using FailedHandler = std::function<void(const std::string& productId, const std::string& reason)>;

    PurchaseService(ProductCatalog catalog, LogSink* log);

    const ProductCatalog& catalog() const { return products; }

    // Sets the handlers that receive a product's outcomes (replacing earlier ones); false for an unknown id.
    bool Bind(const std::string& productId, CompleteHandler onComplete, FailedHandler onFailed);

    // Starts a purchase. Like a real store, the outcome arrives later: it is queued and handed to the
    // handlers by DeliverPending(), which the engine calls once a frame on the main thread. Returns false,
    // with a log line, for an unknown product or one without a completion handler.
    bool Buy(const std::string& productId);
    // Hands every queued outcome to its handlers, in the order bought. Purchases started by a handler
    // are delivered on the next call.
    void DeliverPending();
    size_t PendingCount() const { return pending.size(); }

    // Test controls: the next purchase fails with `reason`, or every purchase of one product does;
    // an empty reason clears either.
    void SetFailNext(std::string reason) { failNext = std::move(reason); }
    void SetFailProduct(const std::string& productId, std::string reason);

private:
    struct Handlers {
        CompleteHandler onComplete;
        FailedHandler onFailed;
    };
    struct Outcome {
        Product product;
        std::optional<std::string> failure;
    };

    void Deliver(const Outcome& outcome);
    std::optional<std::string> TakeFailure(const std::string& productId);
    void LogError(std::string_view text) const;

    ProductCatalog products;
    LogSink* log;
    std::map<std::string, Handlers> handlers;
    std::map<std::string, std::string> failingProducts;
    std::string failNext;  // empty: none
    std::vector<Outcome> pending;
};

}  // namespace varnhold::platform
