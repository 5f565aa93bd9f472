#pragma once
// Fills the tower shop: the catalogue's towers on the buy pages and the player's towers on the sell page.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class CategoryTower;
class PropertyForSpawn;
class TowersShopWindow;

class SpawnIconInShopService : public platform::Behaviour {
public:
    platform::Ref<PropertyForSpawn> propertyForSpawn;
    platform::Ref<TowersShopWindow> towersShopWindow;
    platform::Ref<CategoryTower> sellPanel;

    // Built once with the scene; the buy pages do not change while it runs.
    void SpawnIconTowerInShop();
    void SpawnSellTowersInShop();
};

}  // namespace varnhold
