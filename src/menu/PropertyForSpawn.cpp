/*
 * Lays out, fills and clears the grid pages of a tower window. GetSpawnPositions holds the
 * geometry, and ChangePositionsItems applies it again to icons already on the pages.
 * GetIDInventory picks which inventory entries belong on a page. SetScrollLimit reads the position
 * of the last icon, so icons must be placed before it is called.
 */
#include "menu/PropertyForSpawn.h"

#include <algorithm>
#include <cmath>

#include "account/PlayerAccount.h"
#include "account/catalogue/TowerData.h"
#include "menu/App.h"
#include "menu/CategoryTower.h"
#include "menu/Item.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "util/RectExtension.h"

namespace varnhold {

namespace {
// A page that holds fewer icons than this fits without scrolling.
constexpr size_t kScrollFrom = 7;
}  // namespace

// The grid starts at the top left of the indented panel and grows right and down. A 700 by 500
// panel with indents of 50 leaves 600 by 400, so the first cell is at (-300, 200). With icons of
// 100 and a distance of 20 the step is 120: the next cell is at x -180, the next row at y 80.
std::vector<platform::Vector3> PropertyForSpawn::GetSpawnPositions(const platform::Rect& rectPanel,
                                                                   size_t atLeast) const {
    std::vector<platform::Vector3> positions;
    // A zero line count would divide by zero below, and a negative one would turn into a huge
    // size_t.
    if (countItemsInLine <= 0 || countItemsInCollum <= 0) return positions;
    const float w = std::abs(rectPanel.width - 2.0f * IndentOfSide);
    const float h = std::abs(rectPanel.height - 2.0f * IndentOfUp);
    const platform::Vector2 start{-w / 2.0f, h / 2.0f};
    const float step = static_cast<float>(defaultSizeIcon) + distanceBetweenItems;
    const size_t line = static_cast<size_t>(countItemsInLine);
    // Rounds up to whole rows: 9 cells at 4 in a line need (9 + 3) / 4 = 3 rows. The configured
    // count is the minimum, so asking for 0 still gives a full page.
    const size_t rows = std::max(static_cast<size_t>(countItemsInCollum), (atLeast + line - 1) / line);
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < line; ++c)
            positions.push_back(
                {start.x + static_cast<float>(c) * step, start.y - static_cast<float>(r) * step, 0.0f});
    return positions;
}

platform::GameObject* PropertyForSpawn::CreateEmptyIcon(platform::Transform& parent,
                                                        platform::Vector3 position) {
    platform::GameObject* icon = GetEngine().Instantiate(emptyIcon, &parent).Get();
    if (!icon) return nullptr;
    icon->transform().SetLocalPosition(position);
    icon->transform().SetLocalScale(platform::Vector3::one());
    SetSize(*icon, defaultSizeIcon);
    return icon;
}

Item* PropertyForSpawn::CreateIcon(platform::Transform& parent, platform::Vector3 position, int size) {
    platform::GameObject* icon = GetEngine().Instantiate(iconTemplate, &parent).Get();
    if (!icon) return nullptr;
    icon->transform().SetLocalPosition(position);
    icon->transform().SetLocalScale(platform::Vector3::one());
    SetSize(*icon, size);
    return icon->GetComponent<Item>();
}

void PropertyForSpawn::SetSize(platform::GameObject& icon, int size) {
    if (auto* rect = icon.GetComponent<platform::RectTransform>())
        RectExtension::SetSize(*rect, {static_cast<float>(size), static_cast<float>(size)});
}

std::vector<int> PropertyForSpawn::GetIDInventory(
    CategoriesTower category, const std::vector<std::shared_ptr<const TowerData>>& sortingTowers) const {
    std::vector<int> ids;
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount()) return ids;
    const PlayerAccount::TowerList& inventory = app->PlayerAccount().Inventory;
    // The ids are positions in the account's list, in that list's order, so they hold only until
    // the inventory changes.
    for (size_t i = 0; i < inventory.size(); ++i) {
        const TowerData& tower = inventory[i]->TowerData();
        // Matched by address, not by content: an equal but separate TowerData object does not
        // count as listed.
        const bool listed = std::any_of(sortingTowers.begin(), sortingTowers.end(),
                                        [&tower](const auto& entry) { return entry.get() == &tower; });
        const bool onPage = category == CategoriesTower::Sell || category == CategoriesTower::All ||
                            category == tower.CategoriesTower();
        if (listed && onPage) ids.push_back(static_cast<int>(i));
    }
    return ids;
}

void PropertyForSpawn::ClearALlTowers() { ClearPages(false); }

void PropertyForSpawn::ClearAllTowersInEditor() { ClearPages(true); }

void PropertyForSpawn::ClearPages(bool now) {
    for (const platform::Ref<CategoryTower>& ref : panels) {
        CategoryTower* page = ref.Get();
        if (!page) continue;
        // The page's own list is emptied first, so it does not keep Refs to icons about to be
        // destroyed.
        page->icons.clear();
        for (platform::Transform* child : page->transform().Children()) {
            // Only the grandchildren of a page are destroyed; its direct children are the
            // containers and stay. The local list keeps the loop steady while detaching changes
            // the container's children.
            std::vector<platform::Transform*> icons = child->Children();
            for (platform::Transform* icon : icons) {
                if (now) icon->SetParent(nullptr, false);  // gone from the page before the frame ends
                GetEngine().Destroy(&icon->gameObject());
            }
        }
    }
}

void PropertyForSpawn::ChangePositionsItems() {
    for (const platform::Ref<CategoryTower>& ref : panels) {
        CategoryTower* page = ref.Get();
        platform::Transform* content = page ? page->content() : nullptr;
        auto* rect = content ? content->gameObject().GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        const std::vector<platform::Transform*> icons = content->Children();
        // Passing the number of icons adds rows until each icon has a cell. Icons that
        // ClearALlTowers destroyed in the same frame may still be counted as children.
        const std::vector<platform::Vector3> positions = GetSpawnPositions(rect->rect(), icons.size());
        for (size_t i = 0; i < icons.size() && i < positions.size(); ++i)
            icons[i]->SetLocalPosition(positions[i]);
    }
}

void PropertyForSpawn::SetScrollLimit(CategoryTower& page) {
    page.topBorderScroll = 0.0f;
    if (page.icons.size() < kScrollFrom) return;
    Item* last = page.icons.back().Get();
    // Cell heights are measured from the page's centre, so a last icon at y -180 gives a limit of
    // 180. One at or above the centre, or a missing one, leaves the limit at 0.
    const float y = last ? last->transform().localPosition().y : 0.0f;
    if (y < 0.0f) page.topBorderScroll = std::abs(y);
}

}  // namespace varnhold
