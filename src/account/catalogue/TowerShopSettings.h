#pragma once
// The shop-facing settings of a tower kind, with its rarity taken from the tower rarity table.
#include <array>
#include <string>

#include "account/catalogue/Rarity.h"

namespace varnhold {

class TowerShopSettings {
public:
    TowerShopSettings();

    // Points `rarity` at the table entry of `typeRarity`.
    void ChangeRarity();

    std::string backgroundIcon;
    int price = 0;
    TypeCurrency currency = TypeCurrency::Gold;
    TypeCurrency currencyUpgrade = TypeCurrency::Gold;
    int upgradePrice = 0;
    varnhold::TypeRarity typeRarity = varnhold::TypeRarity::Normal;
    varnhold::Rarity rarity;
    std::string description;
    std::array<varnhold::Rarity, 4> rarities;
};

}  // namespace varnhold
