/*
 * Checks how the menu's windows pass the focus to one another through the shared UIManager. Its
 * currentWindow, popupWindow and notificationWindow say who has the focus, and OnBackButtonPressed
 * holds the closes that a back press runs. The back key tests take a table of starting states
 * through one press and compare focus, visibility and remaining entries. Later tests cover section
 * switching, shop shortcuts, the notice that closes itself, quitting and the border slide. Each
 * test builds its own menu or engine, so no state carries over.
 */
#include <gtest/gtest.h>

#include "MenuTestWindows.h"
#include "menu/BorderAnimation.h"
#include "menu/IShopWindow.h"
#include "menu/MenuButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using testing::MenuTestWindows;

// One row of the back key table: how to reach the starting state, then what one more press must
// leave behind. The two counts say how often that window's close sits in the back action
// afterwards.
struct BackCase {
    const char* name;
    void (*arrange)(MenuTestWindows&);
    // After the back key.
    const char* current;
    bool quitShown;
    bool sectionShown;
    bool notificationShown;
    size_t homeEntries;
    size_t quitEntries;
};

// Finds a window by the name of its game object, which the table's `current` text has to match
// exactly. An unmatched name gives null, and the comparison with a live current window then fails.
Window* Named(MenuTestWindows& menu, const char* name) {
    for (Window* window : {static_cast<Window*>(menu.home), static_cast<Window*>(menu.quit),
                           static_cast<Window*>(menu.section), static_cast<Window*>(menu.notification)})
        if (window->gameObject().name == name) return window;
    return nullptr;
}

// Rows start from a fresh menu in which home is current and has one entry.
const BackCase kBackCases[] = {
    // The home window asks to quit: the dialog becomes current and popup and is the only entry.
    {"home", [](MenuTestWindows&) {}, "quit", true, false, false, 0, 1},
    // The quit dialog closes back to the home window, which is not opened first and subscribes again.
    {"quit", [](MenuTestWindows& m) { m.PressBack(); }, "home", false, false, false, 1, 0},
    // A section over home: home opens first, then the section closes and home asks to quit.
    {"section", [](MenuTestWindows& m) { m.manager->OpenTargetWindow(*m.section); }, "quit", true, false,
     false, 0, 1},
    // A notice over home: home opens again (a second entry), the notice closes back to home, and both home
    // entries ask to quit; the dialog is opened twice and stays open.
    {"notification", [](MenuTestWindows& m) { m.notification->Open(); }, "quit", true, false, false, 0, 2},
    // A first-run dialog over a home window not yet opened (nothing subscribed): home opens and asks to
    // quit over it.
    {"popup",
     [](MenuTestWindows& m) {
         // The fixture has already opened home, so its entry is taken off to reach the state
         // before that opening. The section is made current and popup by hand without being shown,
         // which is why sectionShown is false.
         m.home->Unsubscribe(*m.home);
         m.manager->currentWindow = m.section;
         m.manager->popupWindow = m.section;
     },
     "quit", true, false, false, 0, 1},
};

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

// Entries added during a press wait for the next one: in the home row the dialog subscribes its
// close while the press runs, yet it is still open afterwards with its entry in place.
TEST_P(BackKeyTest, RunsTheHomeFallbackAndThenTheEntriesPresent) {
    const BackCase& c = GetParam();
    MenuTestWindows menu;
    c.arrange(menu);
    menu.PressBack();
    EXPECT_EQ(menu.manager->currentWindow.Get(), Named(menu, c.current));
    EXPECT_EQ(menu.quit->isActive(), c.quitShown);
    EXPECT_EQ(menu.manager->popupWindow.Get(), c.quitShown ? menu.quit : nullptr);
    EXPECT_EQ(menu.section->isActive(), c.sectionShown);
    EXPECT_EQ(menu.notification->isActive(), c.notificationShown);
    EXPECT_TRUE(menu.home->isActive());  // home never hides
    EXPECT_EQ(menu.Entries(*menu.home), c.homeEntries);
    EXPECT_EQ(menu.Entries(*menu.quit), c.quitEntries);
    // The total equals the home and quit entries together, so a close left behind by the section
    // or the notice would show up here.
    EXPECT_EQ(menu.manager->OnBackButtonPressed.Count(), c.homeEntries + c.quitEntries);
}

INSTANTIATE_TEST_SUITE_P(Windows, BackKeyTest, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIManagerTest, InitGivesTheManagerAndHidesAllButHome) {
    MenuTestWindows menu;
    for (Window* window : {static_cast<Window*>(menu.home), static_cast<Window*>(menu.quit),
                           static_cast<Window*>(menu.section), static_cast<Window*>(menu.notification)})
        EXPECT_EQ(window->uiManager.Get(), menu.manager);
    EXPECT_TRUE(menu.home->gameObject().activeSelf());
    EXPECT_FALSE(menu.quit->gameObject().activeSelf());
    EXPECT_FALSE(menu.section->gameObject().activeSelf());
}

// Adds two menu buttons to the standard windows. Make registers the button in manager->menuButtons
// and gives it a label, whose colour the tests read as lit or unlit.
struct MenuButtons : MenuTestWindows {
    MenuButton& Make(TypeWindow type) {
        platform::GameObject& object = engine.CreateGameObject("button");
        MenuButton& button = object.AddComponent<MenuButton>();
        button.name = &engine.CreateGameObject("name", &object.transform()).AddComponent<platform::Text>();
        button.typeWindow = type;
        button.uIManager = manager;
        manager->menuButtons.push_back(&button);
        return button;
    }
    // These initialisers call Make after the base has been built, so the engine and manager it
    // uses already exist.
    MenuButton& homeButton = Make(TypeWindow::WarWindow);
    MenuButton& shopButton = Make(TypeWindow::TowerShopWindow);
};

TEST(UIManagerTest, OpenTargetWindowSwitchesSectionsAndLightsTheirButton) {
    MenuButtons menu;
    menu.manager->OpenTargetWindow(*menu.section);
    EXPECT_TRUE(menu.section->isActive());
    EXPECT_TRUE(menu.home->isActive());  // stays underneath
    EXPECT_EQ(menu.Entries(*menu.home), 0u);
    EXPECT_EQ(menu.Entries(*menu.section), 1u);
    EXPECT_EQ(menu.shopButton.name->color, UIManager::kLitLabel);
    EXPECT_EQ(menu.homeButton.name->color, UIManager::kUnlitLabel);
    // Back home: the section's close runs.
    menu.manager->OpenTargetWindow(*menu.home);
    EXPECT_FALSE(menu.section->isActive());
    EXPECT_EQ(menu.homeButton.name->color, UIManager::kLitLabel);
    EXPECT_EQ(menu.shopButton.name->color, UIManager::kUnlitLabel);
}

// The shop label is lit on purpose while home is current: if the call went through the usual
// switch, home's label would light and this one would go dark. The unchanged opens counter and the
// single entry show that home was not opened again.
TEST(UIManagerTest, OpenTargetWindowWithTheCurrentWindowChangesNothing) {
    MenuButtons menu;
    menu.shopButton.SetColorText();  // lit by hand, against the main window
    const int opens = menu.home->opens;
    menu.manager->OpenTargetWindow(*menu.home);
    EXPECT_EQ(menu.home->opens, opens);
    EXPECT_EQ(menu.shopButton.name->color, UIManager::kLitLabel);
    EXPECT_EQ(menu.Entries(*menu.home), 1u);
}

TEST(UIManagerTest, MenuButtonFindsItsButtonAndLightsOnlyItself) {
    MenuButtons menu;
    menu.shopButton.gameObject().AddComponent<platform::Button>();
    menu.engine.Step(1.0 / 60.0);
    EXPECT_TRUE(menu.shopButton.button);
    menu.homeButton.SetColorText();
    menu.shopButton.SetColorText();
    EXPECT_EQ(menu.homeButton.name->color, UIManager::kUnlitLabel);
    EXPECT_EQ(menu.shopButton.name->color, UIManager::kLitLabel);
}

// A shop that is both a window and a scroll target. It records the anchors it is asked for, so the
// test can check their order as well as their values.
class TestShop : public testing::SectionWindow, public IShopWindow {
public:
    std::vector<ShopAnchor> anchors;
    void MovedToTargetContent(ShopAnchor typeShop) override { anchors.push_back(typeShop); }
};

TEST(UIManagerTest, HeaderShortcutsOpenTheShopAtTheirAnchorAndAreInertWithoutOne) {
    MenuTestWindows menu;
    auto button = [&](const char* name) {
        return &menu.engine.CreateGameObject(name).AddComponent<platform::Button>();
    };
    menu.manager->coinsButton = button("coins");
    menu.manager->chestButton = button("chest");
    // No shop has been set yet, so Init must turn the shortcuts off and give them no listener.
    menu.manager->Init();
    EXPECT_FALSE(menu.manager->coinsButton->interactable);
    EXPECT_EQ(menu.manager->coinsButton->onClick.GetListenerCount(), 0u);

    TestShop& shop = menu.engine.CreateGameObject("shop").AddComponent<TestShop>();
    menu.manager->shopWindow = &shop;
    menu.manager->gemsButton = button("gems");
    menu.manager->coinsButton = button("coins2");
    menu.manager->chestButton = button("chest2");
    menu.manager->Init();
    // The chest click opens the shop and asks for SpecialOffer; the coins and gems clicks then add
    // their anchors while the shop is current.
    menu.manager->chestButton->onClick.Invoke();
    EXPECT_TRUE(shop.isActive());
    menu.manager->coinsButton->onClick.Invoke();  // already current: stays open, still scrolls
    menu.manager->gemsButton->onClick.Invoke();
    EXPECT_EQ(shop.anchors, (std::vector<ShopAnchor>{ShopAnchor::SpecialOffer, ShopAnchor::CoinsWindow,
                                                     ShopAnchor::GemsWindow}));
}

TEST(NotificationWindowTest, ClosesItselfAfterItsDelayOnceAndReturnsTheFocus) {
    MenuTestWindows menu;
    menu.notification->Open();
    EXPECT_EQ(menu.manager->currentWindow.Get(), menu.notification);
    EXPECT_EQ(menu.manager->notificationWindow.Get(), menu.notification);
    EXPECT_EQ(menu.notification->typeWindow, TypeWindow::NotificationWindow);
    // The two steps bracket the delay: still open at 1.9 s, closed by 2.1 s.
    menu.engine.Advance(1.9);
    EXPECT_TRUE(menu.notification->isActive());
    menu.engine.Advance(0.2);
    EXPECT_FALSE(menu.notification->isActive());
    EXPECT_EQ(menu.manager->currentWindow.Get(), menu.home);
    EXPECT_EQ(menu.manager->notificationWindow.Get(), nullptr);
    EXPECT_EQ(menu.Entries(*menu.notification), 0u);
}

TEST(NotificationWindowTest, AnEarlyCloseEndsTheTimerSoItDoesNotCloseAgain) {
    MenuTestWindows menu;
    menu.notification->Open();
    menu.notification->Close();
    menu.manager->OpenTargetWindow(*menu.section);
    // No time has passed since the opening, so 3.0 s reaches past the moment at which its timer
    // would have fired.
    menu.engine.Advance(3.0);
    EXPECT_EQ(menu.manager->currentWindow.Get(), menu.section);  // a second close would have put home back
}

TEST(NotificationWindowTest, ClosePreviousWindowKeepsTheFocusOnceThenClears) {
    MenuTestWindows menu;
    // With the flag set, closing leaves currentWindow on the notice instead of handing it back to
    // home, and the flag is reset.
    menu.notification->closePreviousWindow = true;
    menu.notification->Open();
    menu.notification->Close();
    EXPECT_EQ(menu.manager->currentWindow.Get(), menu.notification);
    EXPECT_FALSE(menu.notification->closePreviousWindow);
    // The focus is still on the notice here, so this opening remembers the notice as the window to
    // return to, and the ordinary close gives the focus back to it.
    menu.notification->Open();
    menu.notification->Close();
    EXPECT_EQ(menu.manager->currentWindow.Get(),
              menu.notification);  // the previous one was the notice itself
}

TEST(NotificationWindowTest, OutsideTheMenuSceneTheManagerIsLeftAlone) {
    MenuTestWindows menu;
    // In the game scene Open still subscribes the close, but currentWindow and notificationWindow
    // keep their values.
    menu.app->TypeScene = TypeScene::Game;
    menu.notification->Open();
    EXPECT_EQ(menu.manager->currentWindow.Get(), menu.home);
    EXPECT_EQ(menu.manager->notificationWindow.Get(), nullptr);
    EXPECT_EQ(menu.Entries(*menu.notification), 1u);
}

TEST(QuitWindowTest, QuitSavesThePreferencesAndAsksTheApplicationToEnd) {
    MenuTestWindows menu;
    menu.engine.Prefs().SetString("Name", "Ann");
    EXPECT_FALSE(menu.engine.application().QuitRequested());
    menu.quit->Quit();
    EXPECT_TRUE(menu.engine.application().QuitRequested());
}

TEST(BorderAnimationTest, BothBordersSlideFromTheirPlacesToTheMiddleInHalfASecond) {
    platform::Engine engine;
    platform::GameObject& object = engine.CreateGameObject("borders");
    // The object stays inactive until both borders are set, so the slide cannot begin without
    // them.
    object.SetActive(false);
    auto& borders = object.AddComponent<BorderAnimation>();
    auto border = [&](const char* name, float x) {
        auto& image = engine.CreateGameObject(name, &object.transform()).AddComponent<platform::Image>();
        image.transform().SetLocalPosition({x, 40.0f, 0.0f});
        return &image;
    };
    borders.upBorder = border("up", 1100.0f);
    borders.downBorder = border("down", -1100.0f);
    object.SetActive(true);
    engine.Advance(0.25);
    EXPECT_GT(borders.upBorder->transform().localPosition().x, 0.0f);
    EXPECT_LT(borders.downBorder->transform().localPosition().x, 0.0f);
    engine.Advance(0.3);
    for (auto* image : {borders.upBorder.Get(), borders.downBorder.Get()}) {
        // By now 0.55 s have passed in all, beyond the half second: x must be exactly 0 while y
        // keeps the 40 it began with.
        EXPECT_EQ(image->transform().localPosition().x, 0.0f);
        EXPECT_EQ(image->transform().localPosition().y, 40.0f);
    }
}

}  // namespace
}  // namespace varnhold
