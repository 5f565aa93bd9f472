/*
 * Follows a returning player from the war window through the search window into a battle and back,
 * checking the scene, the current window and the coins shown. The fixture writes the preferences,
 * starts the menu and waits until the war window is up, so each of its tests begins there.
 * PlayAndEnd covers the way into a battle and ends it with the call a test passes in. Helpers look
 * windows up when called, because the menu and battle scenes replace each other. Two tests at the
 * end do without the fixture: one needs its own screen sizes, the other just a bare engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneDevice.h"
#include "account/MenuStatsCanvas.h"
#include "battle/BattleController.h"
#include "battle/LoseWindow.h"
#include "battle/WinWindow.h"
#include "menu/LobbyManager.h"
#include "menu/SearchWindow.h"
#include "menu/TipsEngine.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/WarWindowBinder.h"
#include "scenes/WidgetLookup.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// The shipped menu and battle scenes of a player who has confirmed name and terms, driven by the pointer:
// play, the search window, the battle, its result window and the way back.
struct PlayRoad : ::testing::Test {
    SceneDevice device;
    // Refers into the device, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    platform::Engine& engine = device.engine;

    // The preferences must be in place before StartMenu, or the name dialog would open and block
    // the way to the war window. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        engine.Prefs().SetString("Name", "Ann");
        engine.Prefs().SetString("Terms", "true");
        std::string error;
        ASSERT_TRUE(device.game.StartMenu(error)) << error;
        Run(7.0);  // the logo and its loading texts, then the war window
        ASSERT_NE(War(), nullptr);
        ASSERT_TRUE(War()->isActive());
    }

    WarWindow* War() const { return engine.FindObjectOfType<WarWindow>(); }
    // Valid while the menu scene is loaded and holds a war window; during a battle there is none
    // to dereference.
    SearchWindow& Search() const { return *War()->searchWindow; }
    void Run(double seconds) { engine.Advance(seconds, SceneDevice::kFrame); }
    // Presses and releases the pointer on the middle of the widget `name` below `root`.
    void Tap(GameObject& root, const char* name) {
        GameObject* widget = WidgetLookup::Find(root, name);
        // A failed ASSERT leaves this helper but not the calling test, so the message names root
        // and widget to show which tap went wrong.
        ASSERT_NE(widget, nullptr) << root.name << "/" << name;
        device.Tap(widget);
    }
    std::string Scene() const { return engine.Scenes().GetActiveScene().name; }
    // Reads the text on screen rather than the account, so a balance that changed without a
    // refresh of the display is noticed too.
    std::string Coins() const { return engine.FindObjectOfType<MenuStatsCanvas>()->coin->text; }
    std::string ShownTip() const {
        // Takes the first tip in the Current state; when none is, the result is empty.
        for (const auto& tip : Search().tipsEngine->tips)
            if (tip->StateTip == StateTip::Current) return tip->tipText->text;
        return "";
    }
    bool IsShippedTip(const std::string& text) const {
        const auto& tips = assets->tipSettings.Tips;
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }
    // The same shipped data the tips are compared with, held here so that the list stays alive for
    // the whole test.
    std::shared_ptr<const SceneAssets> assets = SceneDevice::ShippedAssets();
    // Plays from the war window into a battle and ends it with `ending`.
    template <class Ending>
    void PlayAndEnd(Ending ending) {
        Tap(War()->gameObject(), "playButton");
        ASSERT_TRUE(Search().isActive());
        // The two waits enclose the 3 s delay: at 2.8 s the menu must still be active, at 3.2 s
        // the battle.
        Run(2.8);
        ASSERT_EQ(Scene(), GameScenes::kMenuName);
        Run(0.4);
        ASSERT_EQ(Scene(), GameScenes::kBattleName);
        BattleController* battle = engine.FindObjectOfType<BattleController>();
        ASSERT_NE(battle, nullptr);
        ending(*battle);
    }
};

// Follows the coins through the whole round: 1000 after play, 300 shown as won, 1300 back in the
// menu.
TEST_F(PlayRoad, PlayStartsABattleThreeSecondsLaterAndTheWinButtonBringsTheWarWindowBackWithTheNewBalance) {
    Tap(War()->gameObject(), "playButton");
    EXPECT_TRUE(Search().isActive());
    EXPECT_EQ(engine.FindObjectOfType<UIManager>()->currentWindow.Get(), &Search());
    EXPECT_TRUE(IsShippedTip(ShownTip())) << ShownTip();
    EXPECT_EQ(Coins(), "1000");  // the account as play rebuilt it
    Run(2.8);
    EXPECT_EQ(Scene(), GameScenes::kMenuName);
    Run(0.4);
    ASSERT_EQ(Scene(), GameScenes::kBattleName);
    EXPECT_EQ(device.app()->battleType(), BattleType::Tutorial);  // the first game of the installation
    // The tutorial shows its first step after a delay, so the panel is checked after this wait and
    // not on entering the battle.
    Run(1.5);
    const auto* tutorial = engine.FindObjectOfType<GameTutorialEngine>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->currentStep(), nullptr);
    EXPECT_TRUE(tutorial->stepPanel->activeInHierarchy());  // the first step, after its start delay

    // The win window must exist as soon as this call returns; no frame is stepped before it is
    // looked up.
    engine.FindObjectOfType<BattleController>()->CastleDestroyWin();
    WinWindow* win = engine.FindObjectOfType<WinWindow>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinText->text, "300");
    Run(1.0);  // the level bar fills
    Tap(win->gameObject(), "Continue");
    Run(0.5);
    ASSERT_EQ(Scene(), GameScenes::kMenuName);
    ASSERT_NE(War(), nullptr);
    EXPECT_TRUE(War()->isActive());
    EXPECT_EQ(engine.FindObjectOfType<UIManager>()->currentWindow.Get(), War());
    // 1000 from before the battle plus the 300 of the win window.
    EXPECT_EQ(Coins(), "1300");
    EXPECT_EQ(War()->userNameText->text, "Ann");
    EXPECT_EQ(device.ErrorCount(), 0u);
}

TEST_F(PlayRoad, ALaterPlayIsAPvEBattleAndTheLoseButtonAlsoReturnsToTheWarWindow) {
    // The first battle uses up the tutorial, so that the second play can choose another type. Its
    // win also brings the balance to 1300.
    PlayAndEnd([](BattleController& battle) { battle.CastleDestroyWin(); });
    Tap(engine.FindObjectOfType<WinWindow>()->gameObject(), "Continue");
    Run(0.5);
    ASSERT_TRUE(War() && War()->isActive());

    PlayAndEnd([](BattleController& battle) { battle.CastleDestrouLose(); });
    EXPECT_TRUE(engine.Log().Contains("!is first time "));
    EXPECT_EQ(device.app()->battleType(), BattleType::PvE);
    Tap(engine.FindObjectOfType<LoseWindow>()->gameObject(), "Continue");
    // One frame after the tap is enough for the way back from the lose window.
    device.Frame();
    ASSERT_EQ(Scene(), GameScenes::kMenuName);
    ASSERT_TRUE(War() && War()->isActive());
    EXPECT_EQ(Coins(), "1300");  // the first battle's winnings are kept, and nothing won since
    EXPECT_EQ(device.ErrorCount(), 0u);
}

TEST_F(PlayRoad, WithoutTheRoomServiceTheSearchWindowStaysAndItsTipsRotateUntilCancelled) {
    // Set before play is tapped: without this connection the search never leads to a battle, and
    // the window stays open.
    engine.FindObjectOfType<LobbyManager>()->connectedToMaster = false;
    Tap(War()->gameObject(), "playButton");
    const std::string first = ShownTip();
    EXPECT_TRUE(IsShippedTip(first));
    // The tip must hold at 6.9 s and have changed by 7.1 s, which places the rotation at about 7
    // s.
    Run(6.9);
    EXPECT_EQ(ShownTip(), first);
    Run(0.2);
    const std::string second = ShownTip();
    EXPECT_TRUE(IsShippedTip(second));
    EXPECT_NE(second, first);
    // By now about 17 s have passed since play, far beyond the 3 s after which a battle would have
    // begun.
    Run(10.0);
    EXPECT_EQ(Scene(), GameScenes::kMenuName);

    Tap(Search().gameObject(), "Close");
    EXPECT_FALSE(Search().isActive());
    EXPECT_TRUE(War()->isActive());
    EXPECT_EQ(engine.FindObjectOfType<UIManager>()->currentWindow.Get(), War());
}

TEST(PlayRoadScreens, OnScreensOfAspectHalfOrNarrowerTheCastlePictureSitsFiftyLower) {
    struct Case {
        int width, height;
        float shift;
    };
    // The widths over heights are 0.5625, 0.5 and about 0.46, so the second case tests the limit
    // itself, which counts as narrow. The case without a shift must stay first, because it
    // supplies the reference height for the others.
    const Case cases[] = {{1080, 1920, 0.0f}, {1080, 2160, -50.0f}, {1080, 2340, -50.0f}};
    float reference = 0.0f;
    for (const Case& c : cases) {
        SceneDevice device;
        device.engine.Prefs().SetString("Name", "Ann");
        device.engine.Prefs().SetString("Terms", "true");
        // Set before the menu starts, so the layout is built for this screen. A new device per
        // case keeps the sizes apart.
        device.engine.input().SetScreenSize(c.width, c.height);
        std::string error;
        ASSERT_TRUE(device.game.StartMenu(error)) << error;
        device.engine.Advance(7.0, SceneDevice::kFrame);
        WarWindow* war = device.engine.FindObjectOfType<WarWindow>();
        ASSERT_TRUE(war && war->isActive() && war->castle);
        const float y = war->castle->localPosition().y;
        if (c.shift == 0.0f) reference = y;
        EXPECT_FLOAT_EQ(y, reference + c.shift) << c.height;
    }
}

TEST(WarWindowBinder, AMissingWidgetIsNamedInTheLogAndTheRestStillBinds) {
    platform::Engine engine;
    GameObject& root = engine.CreateGameObject("WarWindow");
    // The one widget the window gets. Everything else the binder looks for is missing, and the
    // test picks playButton as its example.
    engine.CreateGameObject("lvlText", &root.transform()).AddComponent<platform::Text>();
    WarWindow& war = root.AddComponent<WarWindow>();
    WarWindowBinder::BindWarWindow(war, {});
    // The widget that exists must be bound even though others were not found.
    EXPECT_TRUE(war.lvlText);
    EXPECT_FALSE(war.playButton);
    EXPECT_TRUE(engine.Log().Contains("WarWindow: no single widget named \"playButton\""));
}

}  // namespace
}  // namespace varnhold::testing
