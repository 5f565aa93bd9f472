#pragma once
// One category page of a tower grid: its category, how far its content may scroll, and the icons on it.
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class Item;

class CategoryTower : public platform::Behaviour {
public:
    CategoriesTower Category = CategoriesTower::All;
    // Highest and lowest local y the page's content may be scrolled to.
    float topBorderScroll = 0.0f;
    float lowerBorderScroll = 0.0f;
    // The grid icons placed on the page by the last fill.
    std::vector<platform::Ref<Item>> icons;

    // The page's first child, which holds its icons; null while the page has no child.
    platform::Transform* content() const;
};

}  // namespace varnhold
