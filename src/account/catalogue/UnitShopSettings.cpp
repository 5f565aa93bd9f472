/*
 * Starts a unit at the Normal grade and re-reads its grade from the unit table on request.
 */
#include "account/catalogue/UnitShopSettings.h"

namespace varnhold {

UnitShopSettings::UnitShopSettings() : rarity(Rarity::UnitTable()[0]), rarities(Rarity::UnitTable()) {}

// Copies the entry, so later typeRarity changes need another call.
void UnitShopSettings::ChangeRarity() {
    for (const auto& entry : rarities)
        if (entry.TypeRarity == typeRarity) rarity = entry;
}

}  // namespace varnhold
