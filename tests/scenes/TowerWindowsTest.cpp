#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ItemsMenu.h"
#include "account/catalogue/TowerData.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerIconInGame.h"
#include "menu/CategoryTower.h"
#include "menu/InventoryWindow.h"
#include "menu/Item.h"
#include "menu/PropertyForSpawn.h"
#include "menu/SpawnIconInShopService.h"
#include "menu/Swiper.h"
#include "menu/TowersShopWindow.h"
#include "menu/confirm/ConfirmWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

// The shipped menu of a player with 1000 coins and one tower (id 1) on place 0, driven by the pointer.
struct TowerWindows : ::testing::Test {
    ItemsMenu menu;
    static constexpr int kBought = 0;  // a tower the start layout does not give

    TowersShopWindow& Shop() const { return *menu.Find<TowersShopWindow>(); }
    InventoryWindow& Inventory() const { return *menu.Find<InventoryWindow>(); }
    // The cell of a page whose tower is `assetID` (a shop cell's id is the tower's; an inventory cell's the
    // inventory index of it).
    Item* Cell(CategoryTower& page, int assetID) const {
        for (const auto& cell : page.icons)
            if (cell && cell->itemData && cell->itemData->idItem() == assetID) return cell.Get();
        return nullptr;
    }
    CategoryTower& Page(const char* window, const char* name) const {
        return *menu.Widget(window, name)->GetComponent<CategoryTower>();
    }
    int Owned(int assetID) const {
        int count = 0;
        for (const auto& tower : menu.account().Inventory) count += tower->assetID == assetID;
        return count;
    }
    void Buy(int assetID) {
        menu.Tap("MenuBar", "TowerShopWindowButton");
        ASSERT_TRUE(Shop().isActive());
        Item* cell = Cell(Page("TowersShopWindow", "pageAll"), assetID);
        ASSERT_NE(cell, nullptr);
        menu.Tap(&cell->gameObject());
        menu.Run(0.4);  // the card slides in
        menu.Tap("ConfirmWindow", "leftButton");
    }
};

TEST_F(TowerWindows, ATowerBoughtInTheShopAndEquippedOnPlaceThreeStandsInTheNextBattlesTowerWindow) {
    Buy(kBought);
    menu.Run(1.1);
    EXPECT_EQ(menu.wallet().coin(), 1000 - menu.device.app()->TowerAssets().towerDataList[kBought]->Price());
    EXPECT_EQ(Owned(kBought), 1);
    // The sell page was rebuilt while the shop stayed open: both towers can be sold.
    EXPECT_EQ(Page("TowersShopWindow", "pageSell").icons.size(), 2u);

    menu.Tap("MenuBar", "InventoryWindowButton");
    ASSERT_TRUE(Inventory().isActive());
    menu.Tap("InventoryWindow", "place3");
    EXPECT_TRUE(Inventory().isSelectPlace);
    Item* cell = Cell(Page("InventoryWindow", "pageAll"), kBought);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->placePosition, 3);
    menu.Tap(&cell->gameObject());
    menu.Run(0.4);
    menu.Tap("ConfirmWindow", "leftButton");
    menu.Run(1.1);
    const auto& onPlace = menu.base().TowersOnBase[3];
    ASSERT_TRUE(onPlace);
    EXPECT_EQ(onPlace->assetID, kBought);
    EXPECT_FALSE(Inventory().isSelectPlace);  // the inventory changed: the grid was rebuilt, the place let go
    ASSERT_EQ(Inventory().equippedTowers.size(), 2u);

    menu.Tap("MenuBar", "WarWindowButton");
    menu.Tap("WarWindow", "playButton");
    menu.Run(3.2);
    ASSERT_EQ(menu.engine.Scenes().GetActiveScene().name, GameScenes::kBattleName);
    auto* popup = menu.Find<PopupWindow>();
    ASSERT_NE(popup, nullptr);
    bool shown = false;
    for (const auto& icon : popup->towerPopupIcons)
        if (icon && icon->inventoryItem && icon->inventoryItem->assetID == kBought)
            shown = icon->icon && icon->icon->sprite == icon->inventoryItem->TowerData().Icon();
    EXPECT_TRUE(shown);
    EXPECT_EQ(menu.device.ErrorCount(), 0u);
}

TEST_F(TowerWindows,
       BuyingAndSellingKeepWalletAndInventoryInStepAlsoWhenPressedTwiceOrClosedWhileTheCardSlides) {
    const auto& catalogue = menu.device.app()->TowerAssets().towerDataList;
    const int price = catalogue[kBought]->Price();
    // A second press of the action before the card is gone buys nothing more.
    Buy(kBought);
    menu.Tap("ConfirmWindow", "leftButton");
    menu.Run(1.1);
    EXPECT_EQ(menu.wallet().coin(), 1000 - price);
    EXPECT_EQ(Owned(kBought), 1);

    // Selling from the sell page: the coins come in with the tower gone, also when the back key closes the
    // shop while the card slides away.
    menu.Tap("TowersShopWindow", "labelSell");
    menu.Run(0.6);
    Item* cell = Cell(Page("TowersShopWindow", "pageSell"), kBought);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->typeConfirm, TypeConfirm::Sell);
    menu.Tap(&cell->gameObject());
    menu.Run(0.4);
    menu.Tap("ConfirmWindow", "rightButton");
    menu.engine.input().BackKey();
    menu.Run(1.0);
    const int sellPrice = static_cast<int>(static_cast<float>(price) * 0.3f);
    EXPECT_EQ(menu.wallet().coin(), 1000 - price + sellPrice);
    EXPECT_EQ(Owned(kBought), 0);
    EXPECT_EQ(menu.device.ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnhold::testing

namespace varnhold::testing {
namespace {

TEST(TowerGrid, CellsFillRowsInsideTheIndentsAndPagesSortAndFilterTheirTowers) {
    ItemsMenu menu;
    PropertyForSpawn grid;
    grid.distanceBetweenItems = 10;
    grid.IndentOfSide = 100;
    grid.IndentOfUp = 50;
    grid.countItemsInLine = 3;
    grid.countItemsInCollum = 2;
    grid.defaultSizeIcon = 90;
    const auto cells = grid.GetSpawnPositions({0, 0, 600, 400});
    // w = 400, h = 300: the first cell at (-200, 150), then steps of 100 along rows.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], (platform::Vector3{-200, 150, 0}));
    EXPECT_EQ(cells[2], (platform::Vector3{0, 150, 0}));
    EXPECT_EQ(cells[3], (platform::Vector3{-200, 50, 0}));
    grid.countItemsInCollum = 0;
    EXPECT_TRUE(grid.GetSpawnPositions({0, 0, 600, 400}).empty());

    // The shop's buy pages: cheapest first, only the page's category, every tower on All.
    const auto& catalogue = menu.device.app()->TowerAssets().towerDataList;
    auto prices = [&menu](const char* page) {
        std::vector<int> out;
        for (const auto& cell : menu.Widget("TowersShopWindow", page)->GetComponent<CategoryTower>()->icons)
            out.push_back(cell->itemData->Price());
        return out;
    };
    const auto all = prices("pageAll");
    EXPECT_EQ(all.size(), catalogue.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    for (const auto& cell :
         menu.Widget("TowersShopWindow", "pageDebuff")->GetComponent<CategoryTower>()->icons)
        EXPECT_EQ(static_cast<const TowerData&>(*cell->itemData).CategoriesTower(), CategoriesTower::Debuff);

    // The inventory: the tower on place 0 sits on its place, not on a page; a page without towers of its
    // category shows the placeholder only.
    menu.Tap("MenuBar", "InventoryWindowButton");
    auto& inventory = *menu.Find<InventoryWindow>();
    ASSERT_EQ(inventory.equippedTowers.size(), 1u);
    EXPECT_TRUE(inventory.equippedTowers[0]->transform().IsChildOf(*inventory.placesForSelectTowers[0]));
    EXPECT_EQ(inventory.equippedTowers[0]->typeConfirm, TypeConfirm::UnEquipTower);
    EXPECT_TRUE(inventory.unequippedTowers.empty());
    auto* damage = menu.Widget("InventoryWindow", "contentDamage");
    ASSERT_EQ(damage->transform().childCount(), 1);
    EXPECT_EQ(damage->transform().GetChild(0)->gameObject().name, "Empty");
}

}  // namespace
}  // namespace varnhold::testing

namespace varnhold::testing {
namespace {

TEST(InventoryEquipMode, ASecondPlaceOnlyRetargetsAndATappedTowerOnAPlaceMovesThereAndEndsTheMode) {
    ItemsMenu menu(840);  // the highest level
    menu.Tap("MenuBar", "InventoryWindowButton");
    auto& inventory = *menu.Find<InventoryWindow>();
    EXPECT_EQ(inventory.sliderText->text, "MAX");
    EXPECT_FLOAT_EQ(inventory.lvlScroll->size(), 1.0f);
    EXPECT_EQ(inventory.lvlText->text, "90");

    menu.Tap("InventoryWindow", "place2");
    menu.Tap("InventoryWindow", "place4");
    EXPECT_TRUE(inventory.isSelectPlace);
    EXPECT_TRUE(inventory.lockedPanel->activeSelf());
    EXPECT_EQ(inventory.currentSelect->localPosition(), inventory.placesForSelectTowers[4]->localPosition());

    // The tower on place 0 is tapped: it moves to place 4 without a dialog, and the mode ends.
    ASSERT_EQ(inventory.equippedTowers.size(), 1u);
    Item& onPlace = *inventory.equippedTowers[0];
    menu.Tap(&onPlace.gameObject());
    EXPECT_FALSE(inventory.isSelectPlace);
    EXPECT_FALSE(inventory.lockedPanel->activeSelf());
    EXPECT_TRUE(onPlace.transform().IsChildOf(*inventory.placesForSelectTowers[4]));
    EXPECT_FALSE(menu.base().TowersOnBase[0]);
    ASSERT_TRUE(menu.base().TowersOnBase[4]);
    EXPECT_EQ(menu.base().TowersOnBase[4]->placePosition, 4);
    EXPECT_FALSE(menu.confirm().isActive());
    EXPECT_EQ(menu.device.ErrorCount(), 0u);
}

// Thirteen towers scrolled up under the category labels: the cells there are hidden by the page's frame,
// and a tap on a label turns the page instead of opening the tower drawn (not) over it.
TEST_F(TowerWindows, ACellScrolledUnderTheCategoryLabelsNeitherShowsNorTakesTheirTap) {
    for (int i = 0; i < 13; ++i) menu.account().AddTowerToInventory(kBought);
    menu.Tap("MenuBar", "InventoryWindowButton");
    ASSERT_TRUE(Inventory().isActive());
    CategoryTower& page = Page("InventoryWindow", "pageAll");
    ASSERT_EQ(page.icons.size(), 13u);
    ASSERT_GT(page.topBorderScroll, 0.0f);

    auto centre = [](platform::GameObject& object) {
        const auto c = object.GetComponent<platform::RectTransform>()->GetWorldCorners();
        return platform::Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    };
    const platform::Vector2 from = centre(*menu.Widget("InventoryWindow", "swiper"));
    menu.engine.input().PointerDown(from);
    for (int step = 1; step <= 10; ++step) {
        menu.engine.input().PointerMove({from.x, from.y + 60.0f * static_cast<float>(step)});
        menu.device.Frame();
    }
    menu.engine.input().PointerUp({from.x, from.y + 600.0f});
    menu.Run(0.5);  // the glide to the page's limit

    platform::GameObject& label = *menu.Widget("InventoryWindow", "labelDamage");
    const platform::Vector2 onLabel = centre(label);
    const bool cellUnder = std::any_of(page.icons.begin(), page.icons.end(), [&](const auto& cell) {
        return cell &&
               cell->gameObject().template GetComponent<platform::RectTransform>()->ContainsWorldPoint(
                   {onLabel.x, onLabel.y, 0.0f});
    });
    ASSERT_TRUE(cellUnder) << "the scroll should bring a cell under the label";
    menu.Tap(&label);
    EXPECT_FALSE(menu.confirm().isActive());
    EXPECT_EQ(menu.Widget("InventoryWindow", "swiper")->GetComponent<Swiper>()->idCurrentPanel, 1);
}

}  // namespace
}  // namespace varnhold::testing
