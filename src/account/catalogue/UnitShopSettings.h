#pragma once
// The shop-facing settings of a unit kind, with its rarity taken from the unit rarity table.
#include <array>
#include <string>

#include "account/catalogue/Rarity.h"

namespace varnhold {

class UnitShopSettings {
public:
    UnitShopSettings();

    // Points `rarity` at the table entry of `typeRarity`.
    void ChangeRarity();

    std::string icon;
    std::string background;
    int price = 0;
    TypeCurrency buyCurrency = TypeCurrency::Gold;
    int priceUpgrade = 0;
    TypeCurrency upgradeCurrency = TypeCurrency::Gold;
    varnhold::TypeRarity typeRarity = varnhold::TypeRarity::Normal;
    varnhold::Rarity rarity;
    std::array<varnhold::Rarity, 4> rarities;
    std::string description;
};

}  // namespace varnhold
