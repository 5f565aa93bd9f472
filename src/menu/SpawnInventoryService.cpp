/*
 * Rebuilds the inventory window from the player's account: equipped towers go onto the places of
 * the base, the rest into price-ordered grids on their category pages. A rebuild empties both icon
 * lists and the grid, then fills each page in turn. PageIds picks inventory positions for a page,
 * and FillPage sorts them and sends each one either to PlaceEquipped or to the next grid cell. The
 * ids handed to the cells are indexes into the account's inventory, so they hold only while its
 * order stays the same.
 */
#include "menu/SpawnInventoryService.h"

#include <algorithm>

#include "account/PlayerAccount.h"
#include "account/catalogue/TowerData.h"
#include "menu/App.h"
#include "menu/CategoryTower.h"
#include "menu/InventoryWindow.h"
#include "menu/Item.h"
#include "menu/PropertyForSpawn.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace varnhold {

namespace {
// Where an equipped cell sits on its place.
constexpr platform::Vector3 kOnPlace{1.0f, 1.0f, 0.0f};
}  // namespace

// The lists are emptied before the checks, so without an account they end up empty rather than
// holding icons of an earlier build.
void SpawnInventoryService::SpawnIconTowersInInventory() {
    EquippedTowers.clear();
    UnequippedTowers.clear();
    App* app = App::Instance(GetEngine());
    if (!propertyForSpawn || !app || !app->HasAccount()) return;
    propertyForSpawn->ClearALlTowers();
    for (const platform::Ref<CategoryTower>& page : propertyForSpawn->panels)
        if (page) FillPage(app->PlayerAccount(), *page);
}

// The All page takes every tower, so each tower on a base gets its one cell there; the other pages take
// the towers of their category that stand on no base.
std::vector<int> SpawnInventoryService::PageIds(const PlayerAccount& account,
                                                const CategoryTower& page) const {
    const PlayerAccount::TowerList& inventory = account.Inventory;
    if (page.Category == CategoriesTower::All)
        return propertyForSpawn->GetIDInventory(CategoriesTower::All,
                                                account.GetInventoryTowerData(inventory));
    // A baseIndex of -1 marks a tower that stands on no base, the same test FillPage uses to tell
    // the two kinds apart.
    std::vector<int> ids;
    for (size_t i = 0; i < inventory.size(); ++i)
        if (inventory[i]->baseIndex == -1 && inventory[i]->TowerData().CategoriesTower() == page.Category)
            ids.push_back(static_cast<int>(i));
    return ids;
}

// A page without a content rectangle is skipped whole; for the All page that also leaves out the
// equipped towers, which are placed from here.
void SpawnInventoryService::FillPage(PlayerAccount& account, CategoryTower& page) {
    PropertyForSpawn& grid = *propertyForSpawn;
    platform::Transform* content = page.content();
    auto* rect = content ? content->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    std::vector<int> ids = PageIds(account, page);
    const PlayerAccount::TowerList& inventory = account.Inventory;
    std::stable_sort(ids.begin(), ids.end(), [&inventory](int a, int b) {
        return inventory[static_cast<size_t>(a)]->TowerData().Price() >
               inventory[static_cast<size_t>(b)]->TowerData().Price();
    });
    // Cells are requested for all ids, equipped ones included, so there can be more cells than
    // icons but the index below stays within the number requested.
    const std::vector<platform::Vector3> cells = grid.GetSpawnPositions(rect->rect(), ids.size());
    // Worked out once per page: every unequipped cell gets the same target place, or -1 when there
    // is none.
    const int freePlace = FirstFreePlace(account);
    for (int id : ids) {
        // An equipped tower adds nothing to page.icons and so uses up no grid cell. With three
        // towers of which the second is equipped, the other two take cells 0 and 1.
        if (inventory[static_cast<size_t>(id)]->baseIndex != -1) {
            PlaceEquipped(account, id);
            continue;
        }
        Item* cell = grid.CreateIcon(*content, cells[page.icons.size()], grid.defaultSizeIcon);
        if (!cell) continue;
        UnequippedTowers.push_back(cell);
        page.icons.push_back(cell);
        cell->SetItemData(inventory[static_cast<size_t>(id)]->TowerDataPtr(), id, TypeConfirm::EquipTower,
                          inventoryWindow.Get(), grid.confirmTower.Get(), false, freePlace);
    }
    // Also reached when every tower on the All page is equipped, as those do not count as page
    // icons.
    if (page.icons.empty() && !cells.empty()) grid.CreateEmptyIcon(*content, cells.front());
    PropertyForSpawn::SetScrollLimit(page);
}

// Puts an equipped tower's icon on the place it occupies. A position outside the window's list, or
// a place that is not set, leaves the tower without an icon. The cell carries its own place
// position, where an unequipped one carries the free place.
void SpawnInventoryService::PlaceEquipped(PlayerAccount& account, int id) {
    const PlayerTowerData& tower = *account.Inventory[static_cast<size_t>(id)];
    InventoryWindow* window = inventoryWindow.Get();
    if (!window || tower.placePosition < 0 ||
        tower.placePosition >= static_cast<int>(window->placesForSelectTowers.size()))
        return;
    platform::Transform* place =
        window->placesForSelectTowers[static_cast<size_t>(tower.placePosition)].Get();
    if (!place) return;
    Item* cell = propertyForSpawn->CreateIcon(*place, kOnPlace, propertyForSpawn->sizeEquipTower);
    if (!cell) return;
    EquippedTowers.push_back(cell);
    cell->SetItemData(tower.TowerDataPtr(), id, TypeConfirm::UnEquipTower, window,
                      propertyForSpawn->confirmTower.Get(), false, tower.placePosition);
}

// Lowest index without a tower: with places 0 and 1 taken and 2 empty it gives 2. No current base
// and a full base both give -1.
int SpawnInventoryService::FirstFreePlace(const PlayerAccount& account) {
    const PlayerBaseData* base = account.GetCurrentBase();
    if (!base) return -1;
    for (size_t i = 0; i < base->TowersOnBase.size(); ++i)
        if (!base->TowersOnBase[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace varnhold
