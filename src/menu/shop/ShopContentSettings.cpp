/*
 * Picks the shop page's height and section positions from two fixed layouts, one for each offer
 * state.
 */
#include "menu/shop/ShopContentSettings.h"

namespace varnhold {

namespace {

struct AnchorPositions {
    float withLimitedOffer;
    float withoutLimitedOffer;
};

// Indexed by ShopAnchor: SpecialOffer, CoinsWindow, ChestWindow, GemsWindow.
constexpr AnchorPositions kPositions[] = {
    {-30.0f, -30.0f},
    {-3636.6f, -3060.0f},
    {-625.0f, -30.0f},
    {-2028.8f, -1450.0f},
};

}  // namespace

float ShopContentSettings::Position(ShopAnchor anchor) const {
    // The enum value is the row number, so both orders must match: ChestWindow, row 2, gives -625
    // with the offer and -30 without.
    const AnchorPositions& at = kPositions[static_cast<int>(anchor)];
    return hasLimitedOffer ? at.withLimitedOffer : at.withoutLimitedOffer;
}

float ShopContentSettings::SizeContainer() const {
    return hasLimitedOffer ? sizeContainerWithLimeitedOffer : sizeContainerWithoutLimitedOffer;
}

}  // namespace varnhold
