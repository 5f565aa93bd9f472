/*
 * Drives the menu tutorial in the real menu scene with pointer taps and a stepped clock, and
 * checks which step's panel shows, which menu buttons take presses and what is logged.
 * MenuTutorialRun brings the scene up with the shipped steps or a list put in their place;
 * StartDirectly then gives the level-up, opens the unit window and starts the tutorial. Two tests
 * do without that fixture: one reaches the tutorial through a won battle, the other gives faulty
 * texts to the loader and the binder's check. Steps wait out a start delay in engine time, so a
 * test must advance the clock before it looks for a panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scenes/SceneDevice.h"
#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/WinWindow.h"
#include "frontend/BattleLevelUp.h"
#include "menu/SearchWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/confirm/LearnButton.h"
#include "menu/shop/ShopWindow.h"
#include "menu/units/UnitItem.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuTutorialBinder.h"
#include "scenes/WidgetLookup.h"
#include "tutorial/MenuTutorialEngine.h"
#include "tutorial/MenuTutorialLoader.h"
#include "tutorial/steps/ClickToLearnStep.h"
#include "tutorial/steps/ItsYourArmyStep.h"
#include "tutorial/steps/LearnNewUnitStep.h"
#include "tutorial/steps/NewBattleStep.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// Fills in what the tests need of a step; the other fields keep their defaults.
TutorialStepData Step(const std::string& name, float delay = 0.3f) {
    TutorialStepData step;
    step.step = name;
    step.stepsStartTimer = delay;
    step.prompt = "Do it";
    return step;
}

// Presses and releases the pointer on the middle of a widget, then steps the frame that delivers it.
void Tap(SceneDevice& device, GameObject* widget) { device.Tap(widget); }

// The real menu scene of a player with a name and accepted terms, on the war window, driven by the pointer.
struct MenuTutorialRun {
    explicit MenuTutorialRun(std::shared_ptr<const SceneAssets> assets = SceneDevice::ShippedAssets())
        : device(SceneDevice::WithAssets{std::move(assets)}) {
        // Both preferences are written before StartMenu, so that the menu starts for a player who
        // already has a name and accepted the terms.
        engine.Prefs().SetString("Name", "Ann");
        engine.Prefs().SetString("Terms", "true");
        std::string error;
        EXPECT_TRUE(device.game.StartMenu(error)) << error;
        // Engine time, stepped in frames of kFrame, for the start-up to reach the war window.
        Run(7.0);
    }
    // Changes a copy of the shipped assets, so that other runs keep the shipped list. Everything
    // but the tutorial steps stays as shipped.
    static std::shared_ptr<const SceneAssets> WithSteps(std::vector<TutorialStepData> steps) {
        auto assets = std::make_shared<SceneAssets>(*SceneDevice::ShippedAssets());
        assets->menuTutorial.tutorialScriptable.tutorialSteps = std::move(steps);
        return assets;
    }

    // As start-up does after a tutorial battle that raised the base's level (a point to learn with): the
    // unit window, opened by its tab, then the tutorial.
    void StartDirectly() {
        // A failing ASSERT leaves only this function, so the calling test would still go on.
        ASSERT_TRUE(Base().AddExperience(1));
        // The tab has to be tapped before Initialize, because the tutorial then holds the menu's
        // buttons off.
        Tap(Widget("MenuBar", "UnitWindowButton"));
        tutorial().Initialize();
    }

    // A window of the scene, shown or not.
    template <class T>
    T* Window() const {
        // Goes through all objects so that hidden windows are found too. Those queued for
        // destruction are passed over, or a window on its way out could be taken for a live one.
        for (const auto& object : engine.AllObjects())
            if (!object->IsDestroyQueued())
                if (T* window = object->GetComponent<T>()) return window;
        return nullptr;
    }
    // This and Base need the menu scene to be up, as the constructor leaves it.
    MenuTutorialEngine& tutorial() { return *engine.FindObjectOfType<MenuTutorialEngine>(); }
    PlayerBaseData& Base() { return *device.app()->PlayerAccount().GetCurrentBase(); }
    GameObject* Widget(const char* root, const char* name) {
        GameObject* window = engine.Find(root);
        return window ? WidgetLookup::Find(*window, name) : nullptr;
    }
    // A widget of the shown step's panel.
    GameObject* OnPanel(const char* name) {
        // The panel exists only while a step runs, so it is null before the start and after the
        // end.
        return tutorial().stepPanel ? WidgetLookup::Find(*tutorial().stepPanel, name) : nullptr;
    }
    void Run(double seconds) { engine.Advance(seconds, SceneDevice::kFrame); }
    // The qualifier is needed: inside the struct the plain name finds this member, which hides the
    // free function.
    void Tap(GameObject* widget) { testing::Tap(device, widget); }
    bool PanelShown() { return tutorial().stepPanel && tutorial().stepPanel->activeInHierarchy(); }
    template <class T>
    bool Showing() {
        // The step is told by the component on its panel. PanelShown comes first, as there may be
        // no panel, or one still hidden during its delay.
        return PanelShown() && tutorial().stepPanel->GetComponent<T>() != nullptr;
    }
    // Every button the tutorial holds, and whether each takes presses.
    std::vector<bool> ButtonsOn() {
        // Keeps the order of the tutorial's own list, so the result can be compared with All() and
        // an index leads back to its button.
        std::vector<bool> on;
        for (const auto& button : tutorial().buttons) on.push_back(button->enabled());
        return on;
    }
    std::vector<bool> All(bool value) { return std::vector<bool>(tutorial().buttons.size(), value); }

    // Must stay above engine: members are initialised in order of declaration, and the reference
    // is bound to a member of device.
    SceneDevice device;
    platform::Engine& engine = device.engine;
};

TEST(MenuTutorial, WalksItsFourStepsByPointerLearningTheUnitWithTheOtherButtonsHeldOffUntilPlay) {
    MenuTutorialRun run;
    MenuTutorialEngine& tutorial = run.tutorial();
    ASSERT_EQ(tutorial.buttons.size(), 23u);  // every entry of the shipped list was found in the scene
    // Where the play button and the unit cell hang is noted before the start, because steps lift
    // them onto their panels and must put them back in the same place.
    GameObject& play = tutorial.playButton->gameObject();
    platform::Transform* playParent = play.transform().parent();
    const int playSibling = play.transform().GetSiblingIndex();
    platform::Transform* cellParent = tutorial.wizardItem->transform().parent();
    run.StartDirectly();
    EXPECT_EQ(run.ButtonsOn(), run.All(false));
    // A button that is held off ignores the press, so the shop must stay closed.
    run.Tap(run.Widget("MenuBar", "ShopWindowButton"));
    EXPECT_FALSE(run.Window<ShopWindow>()->isActive());

    run.Run(0.6);
    ASSERT_TRUE(run.Showing<ItsYourArmyStep>());
    run.Tap(run.OnPanel("Continue"));
    run.Run(0.4);
    ASSERT_TRUE(run.Showing<LearnNewUnitStep>());
    EXPECT_EQ(tutorial.wizardItem->transform().parent(), &tutorial.stepPanel->transform());  // lifted
    // This taps the real cell, which hangs on the panel for the moment. The press returns it to
    // its parent and opens the confirm window.
    run.Tap(run.OnPanel("cellArcher"));
    EXPECT_EQ(tutorial.wizardItem->transform().parent(), cellParent);
    auto* confirm = run.Window<ConfirmWindow>();
    ASSERT_TRUE(confirm->isActive());
    EXPECT_EQ(tutorial.learnButton->GetComponents<LearnButton>().size(), 1u);  // one opening, one action

    run.Run(0.6);
    ASSERT_TRUE(run.Showing<ClickToLearnStep>());
    run.Tap(run.OnPanel("rightButton"));
    const PlayerMobData& archer = *run.Base().AllBaseMob[1];
    EXPECT_TRUE(archer.isBuyed);
    EXPECT_TRUE(archer.isChoused);
    // Learning uses up the one point that StartDirectly gave, and 15 of the 27 gems, which leaves
    // 12.
    EXPECT_EQ(run.Base().unitAvailablePoint, 0);
    EXPECT_EQ(run.device.app()->PlayerAccount().wallet->gems(), 27 - 15);
    // A listener left behind would run the learn action again at the next press.
    EXPECT_EQ(tutorial.learnButton->GetComponent<platform::Button>()->onClick.GetListenerCount(), 0u);

    run.Run(1.4);
    ASSERT_TRUE(run.Showing<NewBattleStep>());
    EXPECT_FALSE(confirm->isActive());
    EXPECT_TRUE(run.Window<UnitShopWindow>()->isActive());
    std::vector<bool> learnOn = run.All(false);  // the learn step switched its button on, and it stays so
    // Sets just the entry whose object is the learn button; the rest stay false.
    for (size_t i = 0; i < tutorial.buttons.size(); ++i)
        learnOn[i] = &tutorial.buttons[i]->gameObject() == tutorial.learnButton.Get();
    EXPECT_EQ(run.ButtonsOn(), learnOn);
    // The press on play does two things at once: it opens the search as usual and ends the
    // tutorial, which gives the buttons back and returns play to its old sibling index.
    run.Tap(run.OnPanel("playButton"));
    EXPECT_TRUE(run.Window<SearchWindow>()->isActive());
    EXPECT_FALSE(run.Window<UnitShopWindow>()->isActive());  // the section play was pressed over
    EXPECT_TRUE(tutorial.ended());
    EXPECT_EQ(run.ButtonsOn(), run.All(true));
    EXPECT_EQ(play.transform().parent(), playParent);
    EXPECT_EQ(play.transform().GetSiblingIndex(), playSibling);
    // Destruction waits for the frame, so the tutorial has already ended while its panel still
    // needs this one to go.
    run.device.Frame();
    EXPECT_FALSE(tutorial.stepPanel);
    EXPECT_EQ(run.engine.Find("Tutorial Step"), nullptr);
    // The log lines count the steps from 1, while indexStep starts at 0.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(run.engine.Log().Contains("tutorial_menu_step" + std::to_string(i))) << i;

    // The menu works again: the search is cancelled and a tab opens its section.
    run.Tap(run.Widget("SearchWindow", "Close"));
    run.Run(0.5);
    ASSERT_TRUE(run.Window<WarWindow>()->isActive());
    run.Tap(run.Widget("MenuBar", "ShopWindowButton"));
    EXPECT_TRUE(run.Window<ShopWindow>()->isActive());
    run.Tap(run.Widget("MenuBar", "WarWindowButton"));
    run.Tap(run.Widget("WarWindow", "playButton"));
    EXPECT_TRUE(run.Window<SearchWindow>()->isActive());
    EXPECT_EQ(run.device.ErrorCount(), 0u);
}

TEST(MenuTutorial, OneStepEndsAtItsButtonDestroyingThePanelAndGivingTheButtonsBack) {
    MenuTutorialRun run(MenuTutorialRun::WithSteps({Step("ItsYourArmyStep", 1.0f)}));
    run.StartDirectly();
    run.Run(0.5);
    ASSERT_TRUE(run.tutorial().stepPanel);
    EXPECT_FALSE(run.PanelShown());  // made and waiting out its start delay
    // The first 0.5 s lie within the 1 s delay; together with these 0.6 s that makes 1.1 s, and
    // the panel shows.
    run.Run(0.6);
    ASSERT_TRUE(run.Showing<ItsYourArmyStep>());
    run.Tap(run.OnPanel("Continue"));
    // With a single step in the list, index 1 is already past the end, which is what ends the
    // tutorial.
    EXPECT_EQ(run.tutorial().indexStep, 1);
    EXPECT_TRUE(run.tutorial().ended());
    EXPECT_EQ(run.ButtonsOn(), run.All(true));
    run.device.Frame();
    EXPECT_EQ(run.engine.Find("Tutorial Step"), nullptr);
}

TEST(MenuTutorial, AnEmptyListIsLoggedAndLeavesTheMenuUsable) {
    MenuTutorialRun run(MenuTutorialRun::WithSteps({}));
    run.StartDirectly();
    EXPECT_TRUE(run.engine.Log().Contains("Tutorial steps not set"));
    // Leaves time for a panel to appear, so that its absence means something.
    run.Run(1.0);
    EXPECT_FALSE(run.tutorial().stepPanel);
    // With no step to finish, nothing would give the buttons back later, so they must be on
    // already.
    EXPECT_EQ(run.ButtonsOn(), run.All(true));
    run.Tap(run.Widget("MenuBar", "ShopWindowButton"));
    EXPECT_TRUE(run.Window<ShopWindow>()->isActive());
}

TEST(MenuTutorial, TheFirstBattleListRunsWithItsOwnLogLinesAndLeavesTheButtonsOn) {
    MenuTutorialRun run;
    // Called from the war window without StartDirectly: this list needs neither a level-up nor the
    // unit window.
    run.tutorial().FirstBattleInitialize();
    run.Run(0.6);
    ASSERT_TRUE(run.Showing<NewBattleStep>());
    // Unlike the main list, this one leaves the menu's buttons on while its step is showing.
    EXPECT_EQ(run.ButtonsOn(), run.All(true));
    run.Tap(run.OnPanel("playButton"));
    EXPECT_TRUE(run.Window<SearchWindow>()->isActive());
    EXPECT_TRUE(run.engine.Log().Contains("tutorial_new_battle_step1"));
}

// Start-up after a battle that raised the level: the unit window, and the tutorial only after the tutorial
// battle.
TEST(MenuTutorial, StartUpRunsItOnTheUnitWindowAfterALevelUpInTheTutorialBattleOnly) {
    // Both passes raise the level in the same way on a fresh device, so the type of battle alone
    // accounts for a different result at the end.
    for (BattleType type : {BattleType::Tutorial, BattleType::PvE}) {
        SceneDevice device;
        device.StartMenu();
        device.StartBattle(type);
        std::string why;
        // The grant comes before the win, so that the battle's result has a level-up to show.
        ASSERT_TRUE(BattleLevelUp::Grant(device.engine, why)) << why;
        device.game.battleController()->CastleDestroyWin();
        device.engine.Advance(3.0, SceneDevice::kFrame);  // the level bar fills, then the level shows
        // The flag carries the level-up over the change of scene: it is still set here and is
        // cleared once the menu has started on the unit window.
        EXPECT_TRUE(device.app()->lvlUp);
        // The level window lies over the result, so it must be closed before the pointer can reach
        // Continue.
        Tap(device,
            WidgetLookup::Find(*device.engine.Find("Next Level Window"), "Close"));  // over the result
        GameObject& win = device.engine.FindObjectOfType<WinWindow>()->gameObject();
        Tap(device, WidgetLookup::Find(win, "Continue"));
        device.engine.Advance(1.0, SceneDevice::kFrame);
        ASSERT_EQ(device.engine.Scenes().GetActiveScene().name, GameScenes::kMenuName);
        EXPECT_TRUE(device.engine.FindObjectOfType<UnitShopWindow>() != nullptr);  // shown
        EXPECT_FALSE(device.app()->lvlUp);
        const auto& tutorial = *device.engine.FindObjectOfType<MenuTutorialEngine>();
        // The panel may be null or hidden; only one active in the hierarchy counts as shown.
        const bool shown = tutorial.stepPanel && tutorial.stepPanel->activeInHierarchy();
        EXPECT_EQ(shown, type == BattleType::Tutorial) << static_cast<int>(type);
    }
}

TEST(MenuTutorial, FileFaultsNameTheEntryAndTheField) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A valid step, used wherever a case needs one, so that each text has a single fault.
    const std::string step =
        R"({"step": "ItsYourArmyStep", "stepsStartTimer": 0, "prompt": "a", "promptPosition": [0, 0],
            "handPosition": [0, 0]})";
    // Wraps the pieces in a file that is otherwise complete. `buttons` and `steps` are inserted as
    // raw JSON, so a button comes with its own quotes, while `cell` gets them here.
    auto file = [&step](const std::string& buttons, const std::string& steps,
                        const char* cell = "cellArcher") {
        return R"({"eventText": "t", "wizardItem": ")" + std::string(cell) + R"(", "buttons": [)" + buttons +
               R"(], "tutorialSteps": [)" + steps + R"(], "firstBattle": [)" + step + "]}";
    };
    // Texts the loader itself refuses. The last one is written out in full because file() always
    // puts in a wizardItem.
    const Case cases[] = {
        {file("", R"({"step": "ThisIsYourCastleStep", "stepsStartTimer": 0, "prompt": "a",
                      "promptPosition": [0, 0], "handPosition": [0, 0]})"),
         "tutorialSteps[0]: field \"step\" names no step of the menu tutorial"},
        {file("", R"({"step": "NewBattleStep", "stepsStartTimer": 0, "promptPosition": [0, 0],
                      "handPosition": [0, 0]})"),
         "tutorialSteps[0]: field \"prompt\" is missing"},
        {file(R"("MenuBar")", step), "field \"buttons[0]\" must be a text \"Window/node\""},
        {R"({"eventText": "t", "buttons": [], "tutorialSteps": [], "firstBattle": []})",
         "field \"wizardItem\" is missing"},
    };
    for (const Case& c : cases) {
        auto result = MenuTutorialLoader::LoadText(c.text, "tutorial_menu.json");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find("tutorial_menu.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    // Against the shipped scene: names that are not there.
    const auto shipped = SceneDevice::ShippedAssets();
    // These are well formed, so the loader accepts them; only the comparison with the scene and
    // the unit tree shows that a name leads nowhere.
    const Case scene[] = {
        {file(R"("MenuBar/NoSuchButton")", step), "field \"buttons[0]\" names no single node"},
        {file(R"("NoWindow/Close")", step), "field \"buttons[0]\" names no single node"},
        {file("", step, "cellDragon"), "field \"wizardItem\" names no cell of the unit tree"},
    };
    for (const Case& c : scene) {
        auto result = MenuTutorialLoader::LoadText(c.text, "tutorial_menu.json");
        // Loading has to succeed first, which proves that the fault comes from the binder's check
        // and not from the loader.
        ASSERT_TRUE(result) << result.error;
        auto fault = MenuTutorialBinder::Check(result.settings, shipped->menuScene, shipped->unitTree);
        ASSERT_TRUE(fault.has_value()) << c.text;
        EXPECT_NE(fault->find("tutorial_menu.json"), std::string::npos) << *fault;
        EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
    }
}

}  // namespace
}  // namespace varnhold::testing
