#pragma once
// Where the shop page's sections sit (local Y inside the page) and how tall the page is, with and without
// the limited offer at its top.
#include "menu/ShopAnchor.h"

namespace varnhold {

class ShopContentSettings {
public:
    static constexpr float sizeContainerWithLimeitedOffer = 5250.0f;
    static constexpr float sizeContainerWithoutLimitedOffer = 4700.0f;

    explicit ShopContentSettings(bool hasLimitedOffer) : hasLimitedOffer(hasLimitedOffer) {}

    // The section's local Y inside the page.
    float Position(ShopAnchor anchor) const;
    float SizeContainer() const;

    const bool hasLimitedOffer;
};

}  // namespace varnhold
