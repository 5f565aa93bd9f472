#pragma once
// Fills the inventory window: the towers on the base's six places and the others on their category pages.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class CategoryTower;
class InventoryWindow;
class Item;
class PlayerAccount;
class PropertyForSpawn;

class SpawnInventoryService : public platform::Behaviour {
public:
    std::vector<platform::Ref<Item>> EquippedTowers;
    std::vector<platform::Ref<Item>> UnequippedTowers;
    platform::Ref<PropertyForSpawn> propertyForSpawn;
    platform::Ref<InventoryWindow> inventoryWindow;

    void SpawnIconTowersInInventory();

private:
    std::vector<int> PageIds(const PlayerAccount& account, const CategoryTower& page) const;
    void FillPage(PlayerAccount& account, CategoryTower& page);
    void PlaceEquipped(PlayerAccount& account, int id);
    static int FirstFreePlace(const PlayerAccount& account);
};

}  // namespace varnhold
