/*
 * Starts a tower at the Normal grade and re-reads its grade from the tower table on request.
 */
#include "account/catalogue/TowerShopSettings.h"

namespace varnhold {

TowerShopSettings::TowerShopSettings() : rarity(Rarity::TowerTable()[0]), rarities(Rarity::TowerTable()) {}

// Call after changing typeRarity; without a matching entry the former rarity stays.
void TowerShopSettings::ChangeRarity() {
    for (const auto& entry : rarities)
        if (entry.TypeRarity == typeRarity) rarity = entry;
}

}  // namespace varnhold
