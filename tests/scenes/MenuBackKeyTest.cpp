#include <gtest/gtest.h>

#include "ItemsMenu.h"
#include "menu/CategoryTower.h"
#include "menu/Item.h"
#include "menu/QuitWindow.h"
#include "menu/SettingsWindow.h"
#include "menu/SpinWindow.h"
#include "menu/TowersShopWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/confirm/ConfirmWindow.h"

namespace varnhold::testing {
namespace {

// The shipped menu and the device's back key: a window drawn over another closes alone, and only the
// windows of the back list take part in going home and asking to quit.
struct MenuBackKey : ::testing::Test {
    ItemsMenu menu;
    UIManager& manager = *menu.Find<UIManager>();
    QuitWindow& quit = *menu.Find<QuitWindow>();

    void PressBack() {
        menu.engine.input().BackKey();
        menu.device.Frame();
    }
    Window* Current() const { return manager.currentWindow.Get(); }
};

TEST_F(MenuBackKey, TheWheelClosesAloneAndTheNextPressAsksToQuitOnce) {
    menu.Tap("WarWindow", "spinButton");
    menu.Run(1.0);
    auto& spin = *menu.Find<SpinWindow>();
    ASSERT_TRUE(spin.isActive());

    PressBack();
    EXPECT_FALSE(spin.isActive());
    EXPECT_FALSE(quit.isActive());
    EXPECT_EQ(Current(), manager.WarCanvas.Get());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // the home window's close, not a second copy

    PressBack();
    EXPECT_TRUE(quit.isActive());
    EXPECT_EQ(Current(), &quit);
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // one quit dialog, not two
}

TEST_F(MenuBackKey, AConfirmDialogClosesAloneAndHandsBackItsWindowWhileBackDuringTheSlideDoesNothing) {
    menu.Tap("MenuBar", "TowerShopWindowButton");
    auto& shop = *menu.Find<TowersShopWindow>();
    ASSERT_TRUE(shop.isActive());
    CategoryTower& page = *menu.Widget("TowersShopWindow", "pageAll")->GetComponent<CategoryTower>();
    ASSERT_FALSE(page.icons.empty());
    menu.Tap(&page.icons.front()->gameObject());
    menu.Run(0.4);
    ConfirmWindow& confirm = menu.confirm();
    ASSERT_TRUE(confirm.isActive());
    ASSERT_EQ(Current(), &confirm);

    PressBack();
    PressBack();  // still sliding out
    EXPECT_FALSE(quit.isActive());
    EXPECT_EQ(manager.popupWindow.Get(), nullptr);
    menu.Run(1.1);  // slides out, then waits as long again
    EXPECT_FALSE(confirm.isActive());
    EXPECT_TRUE(shop.isActive());
    EXPECT_EQ(Current(), &shop);
    EXPECT_FALSE(quit.isActive());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // only the shop's close
}

// A section whose close opens the war window (the settings) reaches home while the back list runs: the war
// window's close is listed once, so the quit dialog opens once and the next press closes it for good.
TEST_F(MenuBackKey, BackFromTheSettingsAsksToQuitOnceAndTheNextPressStaysHome) {
    menu.Tap("MenuHeader", "settingsButton");
    ASSERT_EQ(Current(), menu.Find<SettingsWindow>());

    PressBack();
    EXPECT_TRUE(quit.isActive());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // the quit dialog's close only

    PressBack();
    EXPECT_FALSE(quit.isActive());
    EXPECT_EQ(Current(), manager.WarCanvas.Get());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // the war window's close only
}

}  // namespace
}  // namespace varnhold::testing
