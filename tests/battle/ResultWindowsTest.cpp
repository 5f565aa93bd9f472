/*
 * Checks the windows that end a battle: the win window with its rewards and level bar, the lose
 * window, and the level-up notice. The fixture wires them to a battle controller and an App whose
 * account holds the bases. Opening the win window starts the bar, and only when the bar ends is
 * the level-up asked for; the lose window asks at once. The notice appears only if SetLevelUp was
 * called on the controller beforehand, so the tests make that call before opening a window. The
 * last test runs real scene loads to check the way back to the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountTestCatalogue.h"
#include "account/GameConstant.h"
#include "account/owned/PlayerBaseData.h"
#include "battle/BattleController.h"
#include "battle/LoseWindow.h"
#include "battle/NextLevelWindow.h"
#include "battle/SoundEventsForTests.h"
#include "battle/WinWindow.h"
#include "menu/App.h"
#include "menu/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::Engine;
using platform::GameObject;

// The battle scene's three result windows, hidden as the scene has them, over an account with one base.
struct ResultWindowsTest : ::testing::Test {
    Engine engine;
    // Declared after the engine so that it is destroyed first; until then this engine is the
    // current one for code that is not handed an engine.
    Engine::Scope scope{engine};
    std::shared_ptr<const Catalogue> catalogue = testing::AccountTestCatalogue::Load();
    App* app = nullptr;
    BattleController* controller = nullptr;
    WinWindow* win = nullptr;
    LoseWindow* lose = nullptr;
    NextLevelWindow* levelUp = nullptr;
    std::vector<std::string> scenesLoaded;
    // These refer to the windows that the "Game 1" builder creates, separate from `win` and
    // `lose`. They turn empty when the scene that owns the windows is unloaded, which the button
    // test relies on.
    platform::Ref<WinWindow> sceneWin;
    platform::Ref<LoseWindow> sceneLose;

    ResultWindowsTest() {
        engine.Scenes().Register(0, "Menu", [](Engine& e) { e.CreateGameObject("menu root"); });
        // The battle scene brings its own result windows.
        engine.Scenes().Register(1, "Game 1", [this](Engine&) {
            sceneWin = &engine.CreateGameObject("WinWindow").AddComponent<WinWindow>();
            sceneLose = &engine.CreateGameObject("LoseWindow").AddComponent<LoseWindow>();
        });
        engine.Scenes().sceneLoaded.Subscribe(
            this, nullptr, [this](const platform::SceneInfo& scene) { scenesLoaded.push_back(scene.name); });
        app = &engine.CreateGameObject("App").AddComponent<App>(catalogue);
        testing::AddSoundEvents(engine, {TypeSoundEvent::Win, TypeSoundEvent::Lose, TypeSoundEvent::LvlUp});
        controller = &engine.CreateGameObject("BattleController").AddComponent<BattleController>();
        // The controller must exist before this point, because the win and lose windows are given
        // a pointer to it, and it receives pointers to all three windows at the end.
        win = &HiddenWindow<WinWindow>("WinWindow");
        win->lvlText = &Widget<platform::Text>(*win);
        win->lvlSlider = &Widget<platform::Slider>(*win);
        win->sliderText = &Widget<platform::Text>(*win);
        win->premiumCoinText = &Widget<platform::Text>(*win);
        win->coinText = &Widget<platform::Text>(*win);
        win->battleController = controller;
        lose = &HiddenWindow<LoseWindow>("LoseWindow");
        lose->battleController = controller;
        levelUp = &HiddenWindow<NextLevelWindow>("NextLevelWindow");
        levelUp->lvlText = &Widget<platform::Text>(*levelUp);
        levelUp->manaCountText = &Widget<platform::Text>(*levelUp);
        controller->winWindow = win;
        controller->loseWindow = lose;
        controller->lvlUpWindow = levelUp;
    }

    template <class W>
    W& HiddenWindow(const char* name) {
        GameObject& object = engine.CreateGameObject(name);
        W& window = object.AddComponent<W>();
        object.SetActive(false);
        return window;
    }
    template <class T>
    T& Widget(Window& window) {
        // The widget becomes a child of the window's object, so it is hidden and destroyed
        // together with it.
        return engine.CreateGameObject("widget", &window.transform()).AddComponent<T>();
    }

    PlayerBaseData& GiveBase(int battleCount) {
        auto& bases = app->PlayerAccount().bases;
        // Replaces whatever base was in slot 0. The returned reference points into the shared
        // object held there, so a later GiveBase call can leave an earlier reference dangling.
        bases[0] = std::make_shared<PlayerBaseData>(battleCount, *catalogue->BaseAssets[0],
                                                    std::vector<int>{1}, std::vector<int>{0});
        app->PlayerAccount().currentBase = 0;
        return *bases[0];
    }

    // Runs the level bar to its end; false when it has not ended within `frames`.
    bool FillBar(int frames = 400) {
        win->Open();
        for (int i = 0; i < frames; ++i) {
            // Checking before stepping lets a bar that ends on opening succeed without a frame;
            // the return after the loop covers an end reached in the very last step.
            if (app->lvlUp) return true;
            engine.Step(1.0 / 60.0);
        }
        return app->lvlUp;
    }

    platform::Text& Text(const platform::Ref<platform::Text>& ref) { return *ref; }
};

TEST_F(ResultWindowsTest, WinWindowShowsTheCreditedAmountsAndPlaysTheWinSound) {
    // Zero amounts must appear as "0" rather than as empty texts. No base has been given, and the
    // window has to open all the same.
    win->Initialize(0, 0);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_TRUE(win->isActive());
    EXPECT_EQ(Text(win->coinText).text, "0");
    EXPECT_EQ(Text(win->premiumCoinText).text, "0");
    EXPECT_EQ(testing::EffectsPlayed(engine), (std::vector<std::string>{"Win"}));
    win->Initialize(1300, 12);
    EXPECT_EQ(Text(win->coinText).text, "1300");
    EXPECT_EQ(Text(win->premiumCoinText).text, "12");
    win->Close();
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_FALSE(win->isActive());
}

TEST_F(ResultWindowsTest, LevelBarSpansTheCurrentLevelsBattles) {
    struct Case {
        int battleCount;
        const char* level;
        float lower, upper;
        const char* progress;
    };
    // Levels begin at 0, 1, 2, 4, 7, 10, 15, 20 battles, then every ten.
    const Case cases[] = {
        {5, "4", 4, 7, "1/3"},     {7, "4", 4, 7, "3/3"},      {8, "5", 7, 10, "1/3"},
        {21, "8", 20, 30, "1/10"}, {30, "8", 20, 30, "10/10"}, {31, "9", 30, 40, "1/10"},
    };
    // The bar describes the battle just counted, so the level is picked by the count minus one.
    // With 7 battles, 6 lies in 4 to 7: the fourth level, and 7 - 4 = 3 of 3 done. With 8, 7 lies
    // in 7 to 10: the fifth level, 1 of 3.
    for (const Case& c : cases) {
        const PlayerBaseData& base = GiveBase(c.battleCount);
        win->BattleCount(c.battleCount, base);
        EXPECT_EQ(Text(win->lvlText).text, c.level) << c.battleCount;
        EXPECT_FLOAT_EQ(win->lvlSlider->minValue(), c.lower) << c.battleCount;
        EXPECT_FLOAT_EQ(win->lvlSlider->maxValue(), c.upper) << c.battleCount;
        // The slider starts one battle behind the count, so that the animation can show the last
        // battle being added.
        EXPECT_FLOAT_EQ(win->lvlSlider->value(), static_cast<float>(c.battleCount - 1)) << c.battleCount;
        EXPECT_EQ(Text(win->sliderText).text, c.progress) << c.battleCount;
    }
}

TEST_F(ResultWindowsTest, LevelBarFillsFrameByFrameThenTheBattleShowsTheLevelUp) {
    PlayerBaseData& base = GiveBase(8);
    // Recording the level-up first is what lets the notice open when the bar ends.
    controller->SetLevelUp(app->PlayerAccount().bases[0], true);
    win->Initialize(300, 3);  // opening starts the bar
    // The bar starts at 8 - 1 = 7, and opening already adds the first hundredth.
    EXPECT_FLOAT_EQ(win->lvlSlider->value(), 7.01f);
    int frames = 0;
    while (!app->lvlUp && frames < 400) {
        engine.Step(1.0 / 60.0);
        ++frames;
    }
    // From 7 to 8 in hundredths takes about 100 frames; the tolerance of 2 allows for the step
    // made on opening and for float rounding.
    EXPECT_NEAR(frames, 100, 2);  // a hundredth of a battle per frame
    EXPECT_GE(win->lvlSlider->value(), 8.0f);
    EXPECT_TRUE(levelUp->gameObject().activeSelf());
    // Levels are stored from zero and shown from one.
    EXPECT_EQ(Text(levelUp->lvlText).text, std::to_string(base.baseLvl + 1));
}

TEST_F(ResultWindowsTest, TopLevelBaseShowsAFullMaxBarAndStillEnds) {
    // At ten battles a level, 5000 battles would reach far beyond level 90, so this base is held
    // at the top.
    PlayerBaseData& base = GiveBase(5000);
    ASSERT_EQ(base.baseLvl, GameConstant::maxBaseLvl);
    controller->SetLevelUp(app->PlayerAccount().bases[0], true);
    // The top level has no next threshold, so the bar is simply full on a 0 to 1 range. It must
    // still reach its end, or the level-up would never be asked for.
    ASSERT_TRUE(FillBar());
    EXPECT_EQ(Text(win->sliderText).text, "MAX");
    EXPECT_FLOAT_EQ(win->lvlSlider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(win->lvlSlider->maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(win->lvlSlider->value(), 1.0f);
    EXPECT_EQ(Text(win->lvlText).text, "90");
}

TEST_F(ResultWindowsTest, LevelBarWithoutABaseLogsAndStops) {
    // With no base there are no thresholds to show: the progress text stays empty and the log gets
    // a line.
    win->Open();
    EXPECT_EQ(Text(win->sliderText).text, "");
    EXPECT_TRUE(engine.Log().Contains("no current base"));
}

TEST_F(ResultWindowsTest, LoseWindowPlaysTheLoseSoundAndAsksForALevelUp) {
    GiveBase(10);
    controller->SetLevelUp(app->PlayerAccount().bases[0], true);
    lose->Open();
    EXPECT_TRUE(lose->isActive());
    // No frame is stepped between Open and this check: the lose window has no bar to wait for. The
    // sounds therefore come in the order "Lose", "LvlUp".
    EXPECT_TRUE(app->lvlUp);
    EXPECT_TRUE(levelUp->isActive());
    EXPECT_EQ(testing::EffectsPlayed(engine), (std::vector<std::string>{"Lose", "LvlUp"}));
    lose->Close();
    EXPECT_FALSE(lose->gameObject().activeSelf());
}

TEST_F(ResultWindowsTest, LosingTheBattleOnTimeOpensTheLoseWindow) {
    controller->TimeIsGoneLose();
    EXPECT_TRUE(lose->isActive());
    EXPECT_FALSE(win->isActive());
    EXPECT_FALSE(app->lvlUp);  // no level-up was recorded
    EXPECT_FALSE(levelUp->isActive());
}

TEST_F(ResultWindowsTest, LevelUpNoticeNamesTheLevelAndTheNewMana) {
    levelUp->Initialize(5, 120);
    EXPECT_TRUE(levelUp->isActive());
    EXPECT_EQ(Text(levelUp->lvlText).text, "5");
    EXPECT_EQ(Text(levelUp->manaCountText).text, "Max Mana Increased to 120 points!");
    // The default passed here is 0, so a 1 can only have been stored by the notice.
    EXPECT_EQ(engine.Prefs().GetInt(PreferenceKeys::LevelUp, 0), 1);
    EXPECT_EQ(testing::EffectsPlayed(engine), (std::vector<std::string>{"LvlUp"}));
    levelUp->Close();
    EXPECT_FALSE(levelUp->gameObject().activeSelf());
}

TEST_F(ResultWindowsTest, BothButtonsLoadTheMenuScene) {
    engine.Scenes().LoadScene(1);
    // LoadScene is a request that is carried out during a step, so the active scene and the
    // scene's windows may be checked only after it.
    engine.Step(0.01);
    ASSERT_EQ(engine.Scenes().GetActiveScene().index, 1);
    ASSERT_TRUE(sceneLose);
    sceneLose->LoadMenu();
    engine.Step(0.01);
    EXPECT_EQ(engine.Scenes().GetActiveScene().index, 0);
    EXPECT_FALSE(sceneLose);  // the battle scene is gone

    engine.Scenes().LoadScene(1);
    engine.Step(0.01);
    ASSERT_TRUE(sceneWin);
    sceneWin->LoadMenu();  // in the background: done within a few frames
    // The loop stops as soon as the menu is active, and its limit of ten turns a load that never
    // finishes into a failed check instead of a hang.
    for (int i = 0; i < 10 && engine.Scenes().GetActiveScene().index != 0; ++i) engine.Step(0.01);
    EXPECT_EQ(engine.Scenes().GetActiveScene().index, 0);
    EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"Game 1", "Menu", "Game 1", "Menu"}));
    EXPECT_EQ(App::Instance(engine), app);  // the App outlives both loads
}

}  // namespace
}  // namespace varnhold
