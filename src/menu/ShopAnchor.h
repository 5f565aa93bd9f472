#pragma once
// The places in the shop window that a shortcut can scroll to.
#include <cstdint>

namespace varnhold {

enum class ShopAnchor : int32_t {
    SpecialOffer = 0,
    CoinsWindow = 1,
    ChestWindow = 2,
    GemsWindow = 3,
};

}  // namespace varnhold
