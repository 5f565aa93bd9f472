/*
 * Lays out tower icons in the shop as price-ordered grids, with one path for the catalogue and one
 * for the towers the player owns. Both gather a list of towers, ask the shared PropertyForSpawn
 * grid for cell positions within the page's content rectangle, create one icon per tower and then
 * set the page's scroll limit. page->icons doubles as the cell counter, so it has to be empty when
 * a page starts to fill. The sell path also needs an account and does nothing without one.
 */
#include "menu/SpawnIconInShopService.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "account/PlayerAccount.h"
#include "account/catalogue/TowerData.h"
#include "menu/App.h"
#include "menu/CategoryTower.h"
#include "menu/Item.h"
#include "menu/PropertyForSpawn.h"
#include "menu/TowersShopWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace varnhold {

namespace {

// Content without a RectTransform gives a default Rect, so the callers need no null check of their
// own.
platform::Rect ContentRect(platform::Transform& content) {
    auto* rect = content.gameObject().GetComponent<platform::RectTransform>();
    return rect ? rect->rect() : platform::Rect{};
}

}  // namespace

void SpawnIconInShopService::SpawnIconTowerInShop() {
    if (!propertyForSpawn || !towersShopWindow) return;
    PropertyForSpawn& grid = *propertyForSpawn;
    grid.ClearALlTowers();
    const auto& catalogue = towersShopWindow->towerAssets;
    for (const platform::Ref<CategoryTower>& ref : grid.panels) {
        CategoryTower* page = ref.Get();
        platform::Transform* content = page ? page->content() : nullptr;
        if (!content) continue;
        std::vector<std::shared_ptr<TowerData>> towers;
        for (const auto& tower : catalogue)
            if (page->Category == CategoriesTower::All || tower->CategoriesTower() == page->Category)
                towers.push_back(tower);
        // Cheapest first; the stable sort keeps catalogue order among equal prices.
        std::stable_sort(towers.begin(), towers.end(),
                         [](const auto& a, const auto& b) { return a->Price() < b->Price(); });
        const std::vector<platform::Vector3> cells =
            grid.GetSpawnPositions(ContentRect(*content), towers.size());
        for (const auto& tower : towers) {
            // The next cell is the number of icons made so far, so a failed creation leaves no
            // hole: if the second of three fails, the third tower takes cell 1.
            Item* cell = grid.CreateIcon(*content, cells[page->icons.size()], grid.defaultSizeIcon);
            if (!cell) continue;
            page->icons.push_back(cell);
            cell->SetItemData(tower, tower->idItem(), TypeConfirm::BuyTower, towersShopWindow.Get(),
                              grid.confirmTower.Get(), true, -1);
        }
        // The placeholder needs a cell of its own, and front() on an empty vector is undefined,
        // hence the second test.
        if (page->icons.empty() && !cells.empty()) grid.CreateEmptyIcon(*content, cells.front());
        PropertyForSpawn::SetScrollLimit(*page);
    }
}

void SpawnIconInShopService::SpawnSellTowersInShop() {
    App* app = App::Instance(GetEngine());
    CategoryTower* page = sellPanel.Get();
    platform::Transform* content = page ? page->content() : nullptr;
    if (!propertyForSpawn || !app || !app->HasAccount() || !content) return;
    PropertyForSpawn& grid = *propertyForSpawn;
    page->icons.clear();
    // Only the page's grandchildren are destroyed; its direct children stay. The inner list is
    // copied so that the loop does not depend on a child list that may change as icons go.
    for (platform::Transform* child : page->transform().Children())
        for (platform::Transform* icon : std::vector<platform::Transform*>(child->Children()))
            GetEngine().Destroy(&icon->gameObject());
    const PlayerAccount& account = app->PlayerAccount();
    const PlayerAccount::TowerList& inventory = account.Inventory;
    // These ids are positions in the inventory, not catalogue ids as on the buy pages.
    std::vector<int> ids =
        grid.GetIDInventory(CategoriesTower::Sell, account.GetInventoryTowerData(inventory));
    // Dearest first, the reverse of the buy pages.
    std::stable_sort(ids.begin(), ids.end(), [&inventory](int a, int b) {
        return inventory[static_cast<size_t>(a)]->TowerData().Price() >
               inventory[static_cast<size_t>(b)]->TowerData().Price();
    });
    const std::vector<platform::Vector3> cells = grid.GetSpawnPositions(ContentRect(*content), ids.size());
    // Guards both front() and the indexing below; the scroll limit then stays as it was.
    if (cells.empty()) return;
    if (ids.empty()) grid.CreateEmptyIcon(*content, cells.front());
    for (int id : ids) {
        Item* cell = grid.CreateIcon(*content, cells[page->icons.size()], grid.defaultSizeIcon);
        if (!cell) continue;
        page->icons.push_back(cell);
        cell->SetItemData(inventory[static_cast<size_t>(id)]->TowerDataPtr(), id, TypeConfirm::Sell,
                          towersShopWindow.Get(), grid.confirmTower.Get(), false, -1);
    }
    PropertyForSpawn::SetScrollLimit(*page);
}

}  // namespace varnhold
