#pragma once
// The grid of a tower window: where its cells go on a page, the cell and placeholder templates, the sort
// and filter of inventory entries onto pages, and clearing the pages.
#include <memory>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace varnhold {

class CategoryTower;
class Item;
class Swiper;
class TowerData;

class PropertyForSpawn : public platform::Behaviour {
public:
    // A cell carrying an Item, and the placeholder of an empty page.
    platform::Template iconTemplate;
    std::vector<platform::Ref<CategoryTower>> panels;
    platform::Template emptyIcon;
    // The component that implements ITowerConfirm.
    platform::Ref<platform::Component> confirmTower;
    platform::Ref<Swiper> swiper;
    float distanceBetweenItems = 0.0f;
    float IndentOfSide = 0.0f;
    float IndentOfUp = 0.0f;
    int countItemsInLine = 0;
    int countItemsInCollum = 0;
    int defaultSizeIcon = 0;
    int sizeEquipTower = 0;

    // Cell centres in row-major order, relative to the page's centre. A page holds line x column cells;
    // `atLeast` adds rows below when more cells are asked for, so a long page scrolls instead of losing
    // towers.
    std::vector<platform::Vector3> GetSpawnPositions(const platform::Rect& rectPanel,
                                                     size_t atLeast = 0) const;
    platform::GameObject* CreateEmptyIcon(platform::Transform& parent, platform::Vector3 position);
    // A new cell under `parent` at `position`, a square of `size`; null when the template makes no Item.
    Item* CreateIcon(platform::Transform& parent, platform::Vector3 position, int size);
    static void SetSize(platform::GameObject& icon, int size);
    // Indices into the account's inventory whose tower occurs in `sortingTowers` and belongs on a page of
    // `category` (Sell and All take every category).
    std::vector<int> GetIDInventory(CategoriesTower category,
                                    const std::vector<std::shared_ptr<const TowerData>>& sortingTowers) const;
    // Destroys every icon of every page at the end of the frame; the editor form at once.
    void ClearALlTowers();
    void ClearAllTowersInEditor();
    // Lays every page's icons on the grid again, in child order.
    void ChangePositionsItems();
    // The scroll limit of a page from the icons it holds: fewer than a page's two rows do not scroll.
    static void SetScrollLimit(CategoryTower& page);

private:
    void ClearPages(bool now);
};

}  // namespace varnhold
