/*
 * Drives the battle tutorial through a full scene device, without mocks, and checks what a player
 * would notice: the step panel, the pause, the tower places, the unit button and the log. A
 * TutorialBattle builds the scene, enters the menu and then the tutorial battle, so a test starts
 * with the tutorial already set up. From there time moves on only when frames are run, either
 * directly or through Run and Tap, and checks read the live engine objects in between. The last
 * test needs no scene and feeds step lists as text straight to the loader.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scenes/SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerButton.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitFactory.h"
#include "frontend/Autoplayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/GameTutorialEngine.h"
#include "tutorial/TutorialScriptableLoader.h"
#include "tutorial/steps/BuildOneMoreTowerStep.h"
#include "tutorial/steps/ThisIsYourCastleStep.h"

namespace varnhold::testing {
namespace {

// Fills in just the name, delay and prompt; the other fields keep their defaults. With the default
// delay of 0.5 s, a later Run(0.6) is enough to bring the step up.
TutorialStepData Step(const std::string& name, float delay = 0.5f) {
    TutorialStepData step;
    step.step = name;
    step.stepsStartTimer = delay;
    step.prompt = "Do it";
    return step;
}

// The tutorial battle of the real scene, with the shipped steps or a list of its own.
struct TutorialBattle {
    explicit TutorialBattle(std::vector<TutorialStepData> steps)
        : device(SceneDevice::WithAssets{WithSteps(std::move(steps))}) {
        device.StartMenu();
        device.StartBattle(BattleType::Tutorial);
    }
    TutorialBattle() : device(SceneDevice::WithAssets{SceneDevice::ShippedAssets()}) {
        device.StartMenu();
        device.StartBattle(BattleType::Tutorial);
    }
    // Copies the shipped assets before swapping the step list, because the shared originals are
    // const and other tests use them too. Everything but the list stays as shipped.
    static std::shared_ptr<const SceneAssets> WithSteps(std::vector<TutorialStepData> steps) {
        auto assets = std::make_shared<SceneAssets>(*SceneDevice::ShippedAssets());
        assets->battleTutorial.tutorialSteps = std::move(steps);
        return assets;
    }

    // Looks the engine up on each call and dereferences it unchecked, so it needs a started
    // battle.
    GameTutorialEngine& tutorial() { return *device.engine.FindObjectOfType<GameTutorialEngine>(); }
    // Runs whole frames until at least the given time has passed, so it may overshoot by part of a
    // frame. Zero runs no frame.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += SceneDevice::kFrame) device.Frame();
    }
    // A UI object gives the midpoint of two opposite corners: (100, 50) and (300, 150) yield (200,
    // 100). Anything else is projected through the main camera and its depth dropped.
    platform::Vector2 ScreenOf(const platform::GameObject& object) {
        if (auto* rect = object.GetComponent<platform::RectTransform>()) {
            const auto c = rect->GetWorldCorners();
            return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        }
        const platform::Vector3 at =
            platform::Camera::main(device.engine)->WorldToScreenPoint(object.transform().position());
        return {at.x, at.y};
    }
    // Press and release land at one point before a single frame runs, so checks right after a Tap
    // see the state one frame later.
    void Tap(const platform::GameObject& object) {
        const platform::Vector2 at = ScreenOf(object);
        device.engine.input().PointerDown(at);
        device.engine.input().PointerUp(at);
        device.Frame();
    }
    // The reference is tested first because an empty step list leaves no panel. A panel under an
    // inactive parent counts as hidden.
    bool PaneShown() { return tutorial().stepPanel && tutorial().stepPanel->activeInHierarchy(); }
    int Steps(const std::string& prefix) {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the line, so text
        // further in is not counted.
        for (const auto& line : device.engine.Log().Lines())
            if (line.text.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    SceneDevice device;
};

TEST(TutorialBattle, TheAutoplayerFollowsEveryShippedStepToTheEndThenEverythingIsFree) {
    TutorialBattle battle;
    Autoplayer player(battle.device.engine, 7);
    GameTutorialEngine& tutorial = battle.tutorial();
    const size_t steps = tutorial.tutorialSteps.size();
    ASSERT_EQ(steps, 6u);
    // The cap of 7200 frames turns a stuck tutorial into a failed assertion instead of an endless
    // loop. The autoplayer acts before each frame so that the frame handles its input.
    for (int frame = 0; frame < 60 * 120 && !tutorial.ended(); ++frame) {
        player.BeforeFrame();
        battle.device.Frame();
    }
    ASSERT_TRUE(tutorial.ended());
    // Log names count from 1, while indexStep counts from 0.
    for (size_t i = 1; i <= steps; ++i)
        EXPECT_TRUE(battle.device.engine.Log().Contains("tutorial_battle_step" + std::to_string(i))) << i;
    EXPECT_FALSE(battle.PaneShown());  // the last panel hidden, not destroyed
    EXPECT_TRUE(tutorial.stepPanel);
    // The merged tower on place 5 is the first tower, and it may be dragged again.
    ASSERT_TRUE(tutorial.firstTower);
    EXPECT_EQ(tutorial.firstTower->GetComponent<NewTower>()->towerGameLvl(), 2);
    EXPECT_TRUE(tutorial.firstTower->GetComponent<TowerButton>()->enableButton);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(tutorial.PlaceButton(i)->enable) << i;
    EXPECT_TRUE(tutorial.unitSpawnButton->enabled());
    for (const auto& other : tutorial.heldUnitButtons)
        EXPECT_TRUE(other->GetComponent<platform::Button>()->enabled());
    EXPECT_EQ(battle.device.ErrorCount(), 0u);
}

TEST(TutorialBattle, OneStepEndsTheTutorialAtOnceAndTheStartDelayPausesBeforeTheStepShows) {
    TutorialBattle battle({Step("ThisIsYourCastleStep", 1.0f)});
    GameTutorialEngine& tutorial = battle.tutorial();
    // During the delay the step exists, hidden, and has paused the battle already.
    ASSERT_TRUE(tutorial.stepPanel);
    EXPECT_FALSE(battle.PaneShown());
    BattleTimer* timer = battle.device.engine.FindObjectOfType<BattleTimer>();
    EXPECT_TRUE(timer->pause);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(tutorial.PlaceButton(i)->enable);
    EXPECT_FALSE(tutorial.unitSpawnButton->enabled());
    battle.Run(0.8);
    EXPECT_FALSE(battle.PaneShown());
    // 0.8 s was still short of the 1 s delay; 0.8 + 0.3 = 1.1 s is past it.
    battle.Run(0.3);
    ASSERT_TRUE(battle.PaneShown());
    auto* step = tutorial.stepPanel->GetComponent<ThisIsYourCastleStep>();
    battle.Tap(step->continueButton->gameObject());
    // One finished step moves the index from 0 to 1, which equals the list size, so the tutorial
    // is over.
    EXPECT_EQ(tutorial.indexStep, 1);
    EXPECT_TRUE(tutorial.ended());
    EXPECT_FALSE(timer->pause);
    EXPECT_FALSE(battle.PaneShown());
    EXPECT_EQ(battle.Steps("tutorial_battle_step"), 1);
    EXPECT_TRUE(tutorial.PlaceButton(3)->enable);
}

TEST(TutorialBattle, AnEmptyListRunsNothingAndLeavesPlacesAndUnitButtonOff) {
    // The typed empty vector selects the list constructor; with no argument the shipped steps
    // would load.
    TutorialBattle battle(std::vector<TutorialStepData>{});
    battle.Run(1.0);
    EXPECT_TRUE(battle.device.engine.Log().Contains("Tutorial steps not set"));
    EXPECT_FALSE(battle.tutorial().stepPanel);
    EXPECT_FALSE(battle.tutorial().PlaceButton(0)->enable);
    EXPECT_FALSE(battle.tutorial().unitSpawnButton->enabled());
}

TEST(TutorialBattle, PressesOnOtherPlacesDoNothingAndClosingThePopupBringsThePanelBack) {
    TutorialBattle battle({Step("BuildOneMoreTowerStep"), Step("ThisIsYourCastleStep")});
    GameTutorialEngine& tutorial = battle.tutorial();
    battle.Run(0.6);
    ASSERT_TRUE(battle.PaneShown());
    auto* popup = tutorial.popupWindow.Get();
    // Place 2 is left out, as the test relies on it being kPlace, the one whose tap hides the
    // panel.
    for (int other : {0, 1, 3, 4, 5}) {
        battle.Tap(*tutorial.GetTowerPlace(other));
        EXPECT_TRUE(battle.PaneShown()) << other;
    }
    // Gives a wrongly opened window time to slide in, which a check straight after the taps could
    // miss.
    battle.Run(0.6);
    EXPECT_GT(std::abs(popup->transform().localPosition().y - PopupWindow::kShownY), 1.0f);  // still away
    battle.Tap(*tutorial.GetTowerPlace(BuildOneMoreTowerStep::kPlace));
    EXPECT_FALSE(battle.PaneShown());  // out of the window's way
    EXPECT_FALSE(tutorial.PlaceButton(BuildOneMoreTowerStep::kPlace)->enable);
    battle.Run(0.6);
    popup->Close();
    battle.device.Frame();
    EXPECT_TRUE(battle.PaneShown());  // asked again
    EXPECT_TRUE(tutorial.PlaceButton(BuildOneMoreTowerStep::kPlace)->enable);
    // Opening and closing the window does not complete the step, so the second one has not begun.
    EXPECT_EQ(tutorial.indexStep, 0);
}

TEST(TutorialBattle, ABattleThatEndsWhileAStepWaitsShowsItsResultWithoutTheStep) {
    TutorialBattle battle;
    battle.Run(1.2);
    ASSERT_TRUE(battle.PaneShown());
    battle.device.game.battleController()->LoseDueToLeave();
    // No frame has run since the loss, so the panel must be hidden within that call. The two
    // seconds after it check that the step does not come back.
    EXPECT_FALSE(battle.PaneShown());
    battle.Run(2.0);
    EXPECT_FALSE(battle.PaneShown());
}

TEST(TutorialBattle, StepListFileFaultsNameTheEntryAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text carries one fault: an unknown step, a negative delay, place 6 when places run from
    // 0 to 5, a missing prompt, and a missing list.
    const Case cases[] = {
        {R"({"tutorialSteps": [{"step": "DanceStep", "stepsStartTimer": 1, "prompt": "a",
             "promptPosition": [0, 0], "handPosition": [0, 0]}]})",
         "tutorialSteps[0]"},
        {R"({"tutorialSteps": [{"step": "ThisIsYourCastleStep", "stepsStartTimer": -1, "prompt": "a",
             "promptPosition": [0, 0], "handPosition": [0, 0]}]})",
         "stepsStartTimer"},
        {R"({"tutorialSteps": [{"step": "ClickOnTheFieldStep", "stepsStartTimer": 0, "prompt": "a",
             "promptPosition": [0, 0], "handPosition": [0, 0], "indexTowerPlace": 6}]})",
         "indexTowerPlace"},
        {R"({"tutorialSteps": [{"step": "ThisIsYourCastleStep", "stepsStartTimer": 0,
             "promptPosition": [0, 0], "handPosition": [0, 0]}]})",
         "prompt"},
        {R"({"steps": []})", "tutorialSteps"},
    };
    for (const Case& c : cases) {
        // The name passed here must reappear in the error, so that a reader can tell which file is
        // at fault.
        auto result = TutorialScriptableLoader::LoadText(c.text, "tutorial_battle.json");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find("tutorial_battle.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace varnhold::testing
