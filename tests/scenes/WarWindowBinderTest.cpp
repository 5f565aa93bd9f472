/*
 * Builds the war, search and quit windows from the shipped menu data, binds their fields and wires
 * them to a lobby, then plays the search for a battle with real clicks. The fixture repeats the
 * setup by hand: build the trees, bind, wire, register the windows with the UIManager, initialise
 * it and only then open the war window. One test lets the search run into the battle scene and
 * another cancels it. The last binds an almost empty window to see how missing widgets are
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "SceneDevice.h"
#include "account/EnergyController.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/QuitWindow.h"
#include "menu/SearchWindow.h"
#include "menu/TipsEngine.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/WarWindowBinder.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// Presses and releases the pointer over the middle of a widget.
void Click(platform::Engine& engine, GameObject& widget) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const auto corners = widget.GetComponent<platform::RectTransform>()->GetWorldCorners();
    const platform::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f,
                                   (corners[0].y + corners[2].y) * 0.5f};
    engine.input().PointerDown(middle);
    // Press and release each get a step of their own, so the engine sees the button down in one
    // frame and up in the next.
    engine.Step(SceneDevice::kFrame);
    engine.input().PointerUp(middle);
    engine.Step(SceneDevice::kFrame);
}

// The shipped war, search and quit windows built from the menu data and bound, over the shipped scenes.
struct WarWindowBinderTest : ::testing::Test {
    std::shared_ptr<const SceneAssets> assets = SceneDevice::ShippedAssets();
    SceneDevice device;
    // Refers into device, which therefore has to be declared first.
    platform::Engine& engine = device.engine;
    WarWindow* war = nullptr;
    SearchWindow* search = nullptr;
    LobbyManager* lobby = nullptr;

    // The raw pointers above are null until this has run. They point to components on objects
    // created through the engine.
    void SetUp() override {
        device.StartMenu();
        GameObject& root = engine.CreateGameObject("Menu");
        UIManager& manager = root.AddComponent<UIManager>();
        Bootstrap& bootstrap = engine.CreateGameObject("Bootstrap").AddComponent<Bootstrap>();
        bootstrap.energyController = &bootstrap.gameObject().AddComponent<EnergyController>();
        war = &WarWindowBinder::BindWarWindow(Tree("WarWindow", root));
        search = &WarWindowBinder::BindSearchWindow(Tree("SearchWindow", root), assets->tipSettings);
        QuitWindow& quit = Tree("QuitWindow", root).AddComponent<QuitWindow>();
        lobby = &WarWindowBinder::MakeLobby(engine, assets->menuScene);
        WarWindowBinder::Wire(*war, *search, *lobby, {&quit, nullptr, &bootstrap});
        bootstrap.warWindow = war;
        // The window list and the WarCanvas are filled in before Init, and the war window opens
        // after it.
        manager.windows = {war, search, &quit};
        manager.WarCanvas = war;
        manager.Init();
        war->Open();
        device.Frame();  // the lobby connects
        device.Frame();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // window is reported by name, but the node is dereferenced all the same, so the name must
    // exist in the menu data.
    GameObject& Tree(const char* name, GameObject& root) {
        const WidgetNode* node = assets->menuScene.Window(name);
        EXPECT_NE(node, nullptr) << name;
        return WidgetTreeBuilder::Build(engine, *node, root.transform());
    }
    GameObject& Find(Window& window, const char* name) {
        GameObject* found = WidgetLookup::Find(window.gameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(WarWindowBinderTest, TheShippedTreesBindEveryFieldAndThePlayButtonStartsTheSearch) {
    EXPECT_EQ(device.ErrorCount(), 0u);
    // Each bound field is turned into a bool, so one loop can check references of different types.
    for (bool bound :
         {bool(war->userNameText), bool(war->playButton), bool(war->lvlText), bool(war->lvlSlider),
          bool(war->sliderText), bool(war->manaCountText), bool(war->manaStepText), bool(war->defenseText),
          bool(war->healthText), bool(war->skillImage), bool(war->castle), bool(war->adsTimer),
          bool(war->adsButton), bool(war->spinTimerText), bool(search->logoIcon), bool(search->upLineDecor),
          bool(search->downLineDecor)})
        EXPECT_TRUE(bound);
    ASSERT_TRUE(search->tipsEngine);
    ASSERT_EQ(search->tipsEngine->tips.size(), 2u);
    EXPECT_EQ(lobby->timeOutFindEnemy, assets->menuScene.settings.timeOutFindEnemy);
    EXPECT_FALSE(search->gameObject().activeSelf());

    Click(engine, Find(*war, "playButton"));
    EXPECT_TRUE(search->isActive());
    // The tip on show may be any entry of the settings, so the test looks for it in the list
    // instead of expecting a fixed text.
    const std::string shown = search->tipsEngine->tips[0]->tipText->text;
    const auto& all = assets->tipSettings.Tips;
    EXPECT_NE(std::find(all.begin(), all.end(), shown), all.end());
    // Long enough for the search to end and the battle scene to load.
    engine.Advance(3.1);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name, "Game 1");
    EXPECT_EQ(device.app()->battleType(), BattleType::PvE);
}

TEST_F(WarWindowBinderTest, TheSearchWindowsCancelButtonReturnsToTheWarWindow) {
    Click(engine, Find(*war, "playButton"));
    ASSERT_TRUE(search->isActive());
    Click(engine, Find(*search, "Close"));
    EXPECT_FALSE(search->isActive());
    EXPECT_TRUE(war->isActive());
    // Longer than the 3.1 seconds after which the test above is in battle, so a search that had
    // kept running would have changed the scene by now.
    engine.Advance(4.0);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name, "menu");
}

TEST(WarWindowBinder, AMissingWidgetIsNamedInTheLogAndTheRestStillBinds) {
    platform::Engine engine;
    GameObject& root = engine.CreateGameObject("WarWindow");
    // The only child under the window, so lvlText binds and the play button cannot.
    engine.CreateGameObject("lvlText", &root.transform()).AddComponent<platform::Text>();
    WarWindow& war = WarWindowBinder::BindWarWindow(root);
    EXPECT_TRUE(war.lvlText);
    EXPECT_FALSE(war.playButton);
    // The message names both the window and the widget, and binding goes on to return a usable
    // window.
    EXPECT_TRUE(engine.Log().Contains("WarWindow: no single widget named \"playButton\""));
}

}  // namespace
}  // namespace varnhold::testing
