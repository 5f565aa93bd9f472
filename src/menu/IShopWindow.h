#pragma once
// What the menu header's currency shortcuts need of the shop window: scrolling to a section.
#include "menu/ShopAnchor.h"

namespace varnhold {

class IShopWindow {
public:
    virtual ~IShopWindow() = default;
    virtual void MovedToTargetContent(ShopAnchor typeShop) = 0;
};

}  // namespace varnhold
