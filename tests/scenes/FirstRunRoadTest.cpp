#include <gtest/gtest.h>

#include <string>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/GameStage.h"
#include "frontend/Autoplayer.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/WidgetLookup.h"
#include "tutorial/GameTutorialEngine.h"
#include "tutorial/steps/ThisIsYourCastleStep.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// A fresh installation (nothing stored) driven by pointer and keyboard from the logo to its second battle.
struct FirstRun {
    SceneDevice device;
    platform::Engine& engine = device.engine;

    void Run(double seconds) { engine.Advance(seconds, SceneDevice::kFrame); }
    // Presses and releases the pointer on the middle of the widget `name` of the shown object `root`.
    void Tap(const char* root, const char* name) {
        GameObject* window = engine.Find(root);
        ASSERT_NE(window, nullptr) << root;
        GameObject* widget = WidgetLookup::Find(*window, name);
        ASSERT_NE(widget, nullptr) << root << "/" << name;
        device.Tap(widget);
    }
    std::string Scene() const { return engine.Scenes().GetActiveScene().name; }
    WarWindow* War() const { return engine.FindObjectOfType<WarWindow>(); }
    bool OnWarWindow() const {
        const auto* manager = engine.FindObjectOfType<UIManager>();
        return War() && manager && manager->currentWindow.Get() == War();
    }
    // Play on the war window; the battle scene is set up three seconds later.
    void Play() {
        Tap("WarWindow", "playButton");
        Run(3.2);
        ASSERT_EQ(Scene(), GameScenes::kBattleName);
    }
};

TEST(FirstRunRoad, LogoNameTermsThenTheTutorialBattleAndAfterItThePlayButtonStartsAPvEBattle) {
    FirstRun run;
    std::string error;
    ASSERT_TRUE(run.device.game.StartMenu(error)) << error;
    run.Run(3.4);  // the logo's loading texts, then the name dialog slides in under the fading logo
    run.Tap("NameWriteLineWindow", "nameInputField");
    run.engine.input().TypeText("Ann");
    run.device.Frame();
    run.Tap("NameWriteLineWindow", "confirmButton");
    run.Run(1.1);
    run.Tap("TermsServiceWindow", "ConfirmTerms");
    run.Run(3.5);  // the terms dialog slides out and the logo is gone
    ASSERT_TRUE(run.OnWarWindow());

    run.Play();
    EXPECT_EQ(run.device.app()->battleType(), BattleType::Tutorial);
    run.Run(1.1);  // the first step's start delay
    auto* tutorial = run.engine.FindObjectOfType<GameTutorialEngine>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->stepPanel && tutorial->stepPanel->activeInHierarchy());
    EXPECT_NE(tutorial->stepPanel->GetComponent<ThisIsYourCastleStep>(), nullptr);

    // The autoplayer follows the steps by pointer and plays the battle to its end.
    Autoplayer player(run.engine, 7);
    BattleController* battle = run.device.game.battleController();
    for (int frame = 0; frame < 60 * 400 && battle->gameStage != GameStage::End; ++frame) {
        player.BeforeFrame();
        run.device.Frame();
    }
    ASSERT_EQ(battle->gameStage, GameStage::End);
    EXPECT_TRUE(tutorial->ended());
    run.Run(2.0);  // the result window's level bar fills
    run.Tap(battle->isWinner() ? "Win Window" : "Lose Window", "Continue");
    run.Run(0.5);
    ASSERT_EQ(run.Scene(), GameScenes::kMenuName);
    ASSERT_TRUE(run.OnWarWindow());  // no level-up: home, no menu tutorial

    run.Play();
    EXPECT_EQ(run.device.app()->battleType(), BattleType::PvE);
    EXPECT_TRUE(run.engine.Log().Contains("!is first time "));
    EXPECT_EQ(run.engine.FindObjectOfType<GameTutorialEngine>()->currentStep(), nullptr);
    EXPECT_EQ(run.device.ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnhold::testing
