/*
 * Runs the real menu on a simulated device and checks the shop page, its limited offer and its
 * purchases by their effect on the account. ShopRun brings a new menu to the home window; a test
 * then closes the offer popup, opens the shop by pointer and advances frames until the scroll or
 * the payment has come through. The offer's age must be set before the shop opens, because the
 * page settles then whether to show it. A payment goes from the buy button to the store and
 * reaches the wallet on a later frame, even if the shop has closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../scenes/SceneDevice.h"
#include "account/EnergyController.h"
#include "account/Wallet.h"
#include "menu/UIManager.h"
#include "menu/shop/ShopWindow.h"
#include "platform/purchase/ProductCatalog.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {
namespace {

using testing::SceneDevice;

// The real menu with a filled account and the shipped store, driven by the pointer.
struct ShopRun {
    SceneDevice device;
    platform::Engine& engine = device.engine;

    ShopRun() {
        auto products =
            platform::ProductCatalog::Load(std::string(VARNHOLD_SOURCE_DATA_DIR) + "/purchases.json");
        EXPECT_TRUE(products.catalog) << products.error;
        engine.SetPurchaseCatalog(*products.catalog);
        // A later run: the logo leads straight to the home window.
        engine.Prefs().SetString("Name", "Ann");
        engine.Prefs().SetString("Terms", "true");
        device.StartMenu();
        engine.Advance(7.0, SceneDevice::kFrame);
    }
    ShopWindow& shop() {
        return *static_cast<ShopWindow*>(engine.FindObjectOfType<UIManager>()->shopWindow.Get());
    }
    PlayerAccount& account() { return device.app()->PlayerAccount(); }
    // Only a window directly under Menu is searched, so an object of the same name elsewhere is
    // passed over. Gives null when no such window is there.
    platform::GameObject* Widget(std::string_view window, std::string_view name) {
        for (const auto& object : engine.AllObjects())
            if (object->name == window && object->transform().parent() &&
                object->transform().parent()->gameObject().name == "Menu")
                return WidgetLookup::Find(*object, name);
        return nullptr;
    }
    void Tap(std::string_view window, std::string_view name) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        platform::GameObject* widget = Widget(window, name);
        ASSERT_NE(widget, nullptr) << name;
        device.Tap(widget);
    }
    // A pack row's buy button, found below its row.
    void Buy(std::string_view row) {
        // Pack rows share the button name buyButton, so the search starts at the row. The click is
        // invoked directly, without the pointer, so the row need not be scrolled into view.
        platform::GameObject* found = Widget("ShopWindow", row);
        ASSERT_NE(found, nullptr) << row;
        platform::GameObject* button = WidgetLookup::Find(*found, "buyButton");
        ASSERT_NE(button, nullptr);
        platform::Button* widget = button->GetComponent<platform::Button>();
        widget->onClick.Invoke();
    }
    void OfferStartedHoursAgo(double hours) {
        account().limitedOfferLastStartTime = engine.Now() - platform::TimeSpan::FromHours(hours);
    }
    float PageY() { return shop().content->transform().localPosition().y; }
    std::string OfferTimer() {
        return Widget("ShopWindow", "timerText")->GetComponent<platform::Text>()->text;
    }
    void CloseOfferPopup() { Tap("LimitedPopupWindow", "Close"); }
};

TEST(ShopWindowTest, TheOfferShowsFiveHoursAfterItsStartAndIsGoneAfterSeven) {
    struct Case {
        double hours;
        bool offer;
        float height;
        float chestY;
        const char* timerStart;
    };
    // At 5 hours, a timer starting at 0h 59m means the offer ends 6 hours after its start, so 7 is
    // past the end. Without the offer the page is 5250 - 4700 = 550 shorter and the chests move up
    // by 595, from -625 to -30.
    for (const Case& c : {Case{5, true, 5250.0f, -625.0f, "0h 59m"}, Case{7, false, 4700.0f, -30.0f, ""}}) {
        ShopRun run;
        run.CloseOfferPopup();
        run.OfferStartedHoursAgo(c.hours);
        run.Tap("MenuBar", "ShopWindowButton");
        ShopWindow& shop = run.shop();
        ASSERT_TRUE(shop.isActive()) << c.hours;
        EXPECT_EQ(run.device.engine.FindObjectOfType<UIManager>()->currentWindow.Get(), &shop);
        EXPECT_EQ(shop.hasLimitedOffer, c.offer);
        EXPECT_EQ(shop.limitedOffer->activeSelf(), c.offer);
        EXPECT_FLOAT_EQ(shop.content->sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(shop.chestContent->localPosition().y, c.chestY);
        if (c.offer) {
            EXPECT_EQ(run.OfferTimer().rfind(c.timerStart, 0), 0u) << run.OfferTimer();
        }
        // Opening it again while it is open changes nothing.
        run.OfferStartedHoursAgo(c.offer ? 7 : 5);
        // The age was just switched to the opposite case, so if Open evaluated the offer a second
        // time, hasLimitedOffer would flip and the check would fail.
        shop.Open();
        EXPECT_EQ(shop.hasLimitedOffer, c.offer);
    }
}

TEST(ShopWindowTest, HeaderShortcutsScrollThePageToTheirSectionsOverHalfASecond) {
    struct Case {
        const char* button;
        bool offer;
        float target;
    };
    // Sections below the offer lie further down while it shows: coins at 3636.6 instead of 3060,
    // gems at 2028.8 instead of 1450.
    for (const Case& c : {Case{"coinsButton", true, 3636.6f}, Case{"gemsButton", true, 2028.8f},
                          Case{"chestButton", true, 30.0f}, Case{"coinsButton", false, 3060.0f},
                          Case{"gemsButton", false, 1450.0f}}) {
        ShopRun run;
        run.CloseOfferPopup();
        run.OfferStartedHoursAgo(c.offer ? 1 : 8);
        run.Tap("MenuHeader", c.button);
        ASSERT_TRUE(run.shop().isActive());
        EXPECT_EQ(run.shop().typeWindow, TypeWindow::ShopWindow);
        // A quarter second in, the page must be between start and target, which rules out a jump;
        // 0.25 + 0.3 = 0.55 is then past the half second.
        run.device.engine.Advance(0.25, SceneDevice::kFrame);
        EXPECT_GT(run.PageY(), 0.0f);
        EXPECT_LT(run.PageY(), c.target);
        run.device.engine.Advance(0.3, SceneDevice::kFrame);
        EXPECT_NEAR(run.PageY(), c.target, 0.01f) << c.button;
        // Closing puts the page back at its top.
        run.Tap("MenuBar", "WarWindowButton");
        EXPECT_FALSE(run.shop().isActive());
        EXPECT_FLOAT_EQ(run.PageY(), 0.0f);
    }
}

TEST(ShopWindowTest, PacksBoughtByPointerGrantTheirGoodsWhenTheStoreReportsThePayment) {
    ShopRun run;
    run.CloseOfferPopup();
    run.Tap("MenuBar", "ShopWindowButton");
    Wallet& wallet = *run.account().wallet;
    const int coins = wallet.coin();
    const int gems = wallet.gems();
    run.Buy("coinsPack0");
    EXPECT_EQ(wallet.coin(), coins);  // the store answers on a later frame
    run.device.Frame();
    EXPECT_EQ(wallet.coin(), coins + 1000);
    EXPECT_TRUE(run.account().premiumStatus);
    // Through the pointer on the real page: the gems shortcut brings the gem packs up.
    run.Tap("MenuHeader", "gemsButton");
    run.device.engine.Advance(0.6, SceneDevice::kFrame);
    platform::GameObject* row = run.Widget("ShopWindow", "gemsPack0");
    platform::GameObject* button = WidgetLookup::Find(*row, "buyButton");
    // Unlike Buy, this goes through the pointer, so the page must have come to rest first; the 0.6
    // seconds above cover the half-second scroll.
    run.device.Tap(button);
    run.device.Frame();
    EXPECT_EQ(wallet.gems(), gems + 80);
    EXPECT_EQ(run.engine.Purchases().UnfinishedCount(), 0u);
}

TEST(ShopWindowTest, EnergyPackTakesTwentyFiveToEightyFive) {
    ShopRun run;
    run.CloseOfferPopup();
    auto* energy = run.engine.FindObjectOfType<EnergyController>();
    // A minute after the last spend: the next point comes back in 23 minutes.
    energy->Initialize(run.engine.Now() - platform::TimeSpan::FromSeconds(60), 25);
    run.Tap("MenuBar", "ShopWindowButton");
    run.Buy("energyPack");
    run.device.Frame();
    // 25 + 60 = 85: the pack adds 60, and the few frames run here are far too short to bring back
    // a point.
    EXPECT_EQ(energy->energy(), 85);
}

TEST(ShopWindowTest, TheOfferGrantsItsGoodsOnceAndIsHiddenAfterBuying) {
    ShopRun run;
    run.CloseOfferPopup();
    run.OfferStartedHoursAgo(1);
    run.Tap("MenuBar", "ShopWindowButton");
    Wallet& wallet = *run.account().wallet;
    const int coins = wallet.coin();
    const int gems = wallet.gems();
    run.engine.Purchases().SetRepeatNext(true);  // the store delivers this payment twice
    run.Tap("ShopWindow", "purcheseButton");
    run.device.Frame();
    // Gains of 300 and 15000, not 600 and 30000, show that the repeated delivery was not granted
    // again.
    EXPECT_EQ(wallet.gems(), gems + 300);
    EXPECT_EQ(wallet.coin(), coins + 15000);
    EXPECT_EQ(run.OfferTimer(), "Product purchased");
    EXPECT_FALSE(run.Widget("ShopWindow", "purcheseButton")->GetComponent<platform::Button>()->interactable);
    // Leaving and coming back makes the page decide anew. The offer is only an hour old, so it is
    // missing because it was bought, not because it ran out.
    run.Tap("MenuBar", "WarWindowButton");
    run.Tap("MenuBar", "ShopWindowButton");
    EXPECT_FALSE(run.shop().hasLimitedOffer);
    EXPECT_FLOAT_EQ(run.shop().content->sizeDelta().y, 4700.0f);
}

TEST(ShopWindowTest, APaymentReportedAfterTheShopClosedIsStillGranted) {
    ShopRun run;
    run.CloseOfferPopup();
    run.Tap("MenuBar", "ShopWindowButton");
    const int gems = run.account().wallet->gems();
    run.Buy("gemsPack1");
    run.Tap("MenuBar", "WarWindowButton");  // the payment arrives in this frame, the shop already closed
    run.device.Frame();
    // The shop is closed by now, so the grant cannot depend on its window being active.
    EXPECT_FALSE(run.shop().isActive());
    EXPECT_EQ(run.account().wallet->gems(), gems + 500);
}

}  // namespace
}  // namespace varnhold
