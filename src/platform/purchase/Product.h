#pragma once
// One product of the in-app purchase store: its id, what it grants and the pack size.
#include <cstdint>
#include <string>

namespace varnhold::platform {

enum class ProductKind { Energy, Gold, Gems, LimitedOffer };

struct Product {
    std::string id;
    ProductKind kind = ProductKind::Energy;
    int32_t count = 0;  // pack size of gold and gem packs; 0 for the other kinds
    std::string price;  // display text, e.g. "$0.99"; may be empty

    bool operator==(const Product&) const = default;
};

}  // namespace varnhold::platform
