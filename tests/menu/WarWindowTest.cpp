/*
 * Checks what the war window shows for a player's account and how it changes over time. The
 * fixture builds the window, its widgets, the manager and the account on one engine whose clock
 * starts at a fixed time. Tests set up an account or a past moment, open the window or start a
 * timer, step frames and read the widgets. Time moves only by stepped frames, so the countdown
 * texts are exact. Closing the window hands over to the quit dialog, which shares its manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/AccountTestCatalogue.h"
#include "account/owned/PlayerBaseData.h"
#include "menu/App.h"
#include "menu/QuitWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::DateTime;
using platform::Engine;
using platform::TimeSpan;

constexpr double kFrame = 1.0 / 60.0;
// Mid-afternoon, so that the spins of up to eight hours ago fall on the same date: 15:00 less 8 h
// is 07:00. A spin on an earlier date is treated differently.
const DateTime kNow(2026, 3, 14, 15, 0, 0);

// The war window with its widgets made in code, over an account of the test catalogue whose castle starts
// from 100 mana and 5 mana a second (scaled by level, so level index 0 holds 95) and 2500 health.
struct WarWindowTest : ::testing::Test {
    Engine engine{platform::EngineOptions{.clockStart = kNow}};
    Engine::Scope scope{engine};
    App* app = nullptr;
    UIManager& manager = engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    WarWindow* war = nullptr;
    QuitWindow* quit = nullptr;
    platform::Camera& camera = engine.CreateGameObject("Main Camera").AddComponent<platform::Camera>();

    WarWindowTest() {
        nlohmann::json catalogue = testing::AccountTestCatalogue::Document();
        catalogue["bases"][0]["castle"]["MP"] = 100;
        catalogue["bases"][0]["castle"]["MPStep"] = 5;
        catalogue["bases"][0]["castle"]["HP"] = 2500;
        app =
            &engine.CreateGameObject("App").AddComponent<App>(testing::AccountTestCatalogue::Load(catalogue));
        camera.gameObject().tag = "MainCamera";
        camera.SetAspect(9.0f / 16.0f);
        platform::GameObject& object = engine.CreateGameObject("WarWindow");
        war = &object.AddComponent<WarWindow>();
        war->uiManager = &manager;
        manager.WarCanvas = war;
        quit = &engine.CreateGameObject("QuitWindow").AddComponent<QuitWindow>();
        quit->uiManager = &manager;
        quit->gameObject().SetActive(false);
        war->quitWindow = quit;
        war->userNameText = &Widget<platform::Text>("userNameText");
        war->playButton = &Widget<platform::Button>("playButton");
        war->lvlText = &Widget<platform::Text>("lvlText");
        war->lvlSlider = &Widget<platform::Slider>("lvlSlider");
        war->sliderText = &Widget<platform::Text>("sliderText");
        war->manaCountText = &Widget<platform::Text>("manaCountText");
        war->manaStepText = &Widget<platform::Text>("manaStepText");
        war->defenseText = &Widget<platform::Text>("defenseText");
        war->healthText = &Widget<platform::Text>("healthText");
        war->skillImage = &Widget<platform::Image>("skillImage");
        war->castle = &Widget<platform::Image>("castle").transform();
        war->adsTimer = &Widget<platform::Text>("adsTimer");
        war->adsButton = &Widget<platform::Button>("adsButton");
        war->spinTimerText = &Widget<platform::Text>("spinTimerText");
    }

    // Puts a new widget under the war window, so `war` must be set before the first call.
    template <class T>
    T& Widget(const char* name) {
        return engine.CreateGameObject(name, &war->transform()).AddComponent<T>();
    }
    // The account as a later play builds it, with the base at `battleCount` battles.
    PlayerBaseData& Account(int battleCount) {
        // Initialize starts the account over with a new player, so battles from earlier calls do
        // not add up: after a call with 3, a call with 29 gives 29, not 32. The check is
        // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
        PlayerAccount& account = app->PlayerAccount();
        EXPECT_TRUE(account.Initialize(account._NewPlayer(), nullptr, nullptr, war, nullptr, false));
        PlayerBaseData& base = *account.GetCurrentBase();
        base.AddExperience(battleCount);
        return base;
    }
    void Run(double seconds) {
        // The small margin stops rounding in the sum from adding a frame: 0.5 s is 30 frames. Part
        // of a frame counts as a whole one, so 0.01 s is one frame and 1.01 s is 61.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }
    std::string Shown(const platform::Ref<platform::Text>& text) { return text->text; }
};

// The shown level is the index plus one. With 29 battles the index is 7, which spans 20 to 30, so
// the bar reads 29 - 20 = 9 of 10. Mana fits 100 * (0.95 + 0.05 * index), here 130, and
// regeneration fits the same factor rounded to a whole number: 5 * 1.30 = 6.5 shows as 7. Index 89
// has no next level, so the slider becomes a full bar from 0 to 1 and the text MAX.
TEST_F(WarWindowTest, LevelBarAndCastleStatsFollowTheBase) {
    struct Case {
        int battleCount;
        const char* level;
        float lower, upper, value;
        const char* progress;
        const char* mana;
        const char* regen;
    };
    // Level indexes start at 0, 1, 2, 4, 7, 10, 15, 20, 30 ... 840 battles; level 89 is the top.
    const Case cases[] = {
        {0, "1", 0, 1, 0, "0/1", "Mana: 95", "MP regen: 5 / sec"},
        {3, "3", 2, 4, 3, "1/2", "Mana: 105", "MP regen: 5 / sec"},
        {29, "8", 20, 30, 29, "9/10", "Mana: 130", "MP regen: 7 / sec"},
        {835, "89", 830, 840, 835, "5/10", "Mana: 535", "MP regen: 27 / sec"},
        {840, "90", 0, 1, 1, "MAX", "Mana: 540", "MP regen: 27 / sec"},
        {5000, "90", 0, 1, 1, "MAX", "Mana: 540", "MP regen: 27 / sec"},
    };
    for (const Case& c : cases) {
        Account(c.battleCount);
        war->Open();
        EXPECT_EQ(Shown(war->lvlText), c.level) << c.battleCount;
        EXPECT_FLOAT_EQ(war->lvlSlider->minValue(), c.lower) << c.battleCount;
        EXPECT_FLOAT_EQ(war->lvlSlider->maxValue(), c.upper) << c.battleCount;
        EXPECT_FLOAT_EQ(war->lvlSlider->value(), c.value) << c.battleCount;
        EXPECT_EQ(Shown(war->sliderText), c.progress) << c.battleCount;
        EXPECT_EQ(Shown(war->manaCountText), c.mana) << c.battleCount;
        EXPECT_EQ(Shown(war->manaStepText), c.regen) << c.battleCount;
        EXPECT_EQ(Shown(war->defenseText), "Defense: 10") << c.battleCount;
        EXPECT_EQ(Shown(war->healthText), "Health: 2500") << c.battleCount;
        war->Close();
    }
}

TEST_F(WarWindowTest, OpeningShowsTheNameAndTheSkillBadgeOfTheAccount) {
    PlayerAccount& account = app->PlayerAccount();
    ASSERT_TRUE(account.Initialize(account.NewPlayer(), nullptr, nullptr, war, nullptr, true));
    // Set after Initialize, which would replace it: the second account below shows "Player" again.
    account.NickName = "Ysolde";
    war->Open();
    EXPECT_EQ(Shown(war->userNameText), "Ysolde");
    EXPECT_FALSE(war->skillImage->gameObject().activeSelf());  // the first game's base has no skill
    Account(0);
    war->Open();
    EXPECT_TRUE(war->skillImage->gameObject().activeSelf());
    EXPECT_EQ(Shown(war->userNameText), "Player");
}

TEST_F(WarWindowTest, TheCastlePictureMovesDownOnceOnScreensOfAspectHalfOrNarrower) {
    struct Case {
        float aspect;
        float moved;
    };
    const Case cases[] = {{9.0f / 16.0f, 0.0f}, {0.5f, -50.0f}, {9.0f / 19.5f, -50.0f}};
    for (const Case& c : cases) {
        // The rows share one window, so its once-only flag and the picture's place are put back
        // first. A second shift would then show as 200 instead of 250.
        war->isAdapt = false;
        war->castle->SetLocalPosition({0.0f, 300.0f, 0.0f});
        camera.SetAspect(c.aspect);
        war->Open();
        war->Open();  // once per window life
        EXPECT_FLOAT_EQ(war->castle->localPosition().y, 300.0f + c.moved) << c.aspect;
    }
}

TEST_F(WarWindowTest, BackOpensTheQuitDialogAndStopsThePulseWhichRestartsWithTheWindow) {
    Account(0);
    war->Open();
    EXPECT_EQ(manager.currentWindow.Get(), war);
    EXPECT_EQ(manager.mainWindow.Get(), war);
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);
    platform::Transform& button = war->playButton->transform();
    // The button grows from 1.0 to 1.05 in one second and shrinks back in the next.
    Run(1.0);
    EXPECT_NEAR(button.localScale().x, 1.05f, 0.002f);
    Run(1.0);
    EXPECT_NEAR(button.localScale().x, 1.0f, 0.002f);
    Run(0.5);
    // Closing the war window does not hide it: the quit dialog opens as popup, and the dialog's
    // back entry takes the place of the window's own.
    war->Close();
    EXPECT_TRUE(quit->isActive());
    EXPECT_EQ(manager.popupWindow.Get(), quit);
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // the quit dialog's close alone
    EXPECT_TRUE(war->gameObject().activeSelf());
    const float stopped = button.localScale().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(button.localScale().x, stopped);

    quit->Close();  // back home: the pulse starts again from the button's resting size
    EXPECT_TRUE(war->isActive());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);
    // Half a second is half of the rise from 1.0, hence 1.025. A rise to 1.05 that began at the
    // frozen size would be near 1.0375, outside the tolerance.
    Run(0.5);
    EXPECT_NEAR(button.localScale().x, 1.025f, 0.002f);
}

// The text is the time left of three hours, cut to whole minutes. A start 54 minutes ago leaves 2h
// 06m; one second later 2h 05m 59s remain and show as 2h 05m, and after 61 s it is 2h 04m. Exactly
// three hours counts as over.
TEST_F(WarWindowTest, AdvertisementTimerCountsDownThreeHoursInHoursAndMinutes) {
    struct Case {
        TimeSpan since;
        double after;
        const char* shown;
    };
    const Case cases[] = {
        {TimeSpan::FromDays(1), 0.0, "Get coins"},
        {TimeSpan::FromHours(3), 0.0, "Get coins"},
        {TimeSpan::FromMinutes(54), 1.0, "2h 05m"},
        {TimeSpan::FromMinutes(54), 61.0, "2h 04m"},
        {TimeSpan::FromHours(3) - TimeSpan::FromSeconds(2), 5.0, "0h 00m"},  // ended: the last text stays
    };
    for (const Case& c : cases) {
        war->adsTimer->text = "";
        // Gives the button a listener to lose, so the zero count below proves that the timer
        // clears it.
        war->adsButton->onClick.AddListener([] {});
        war->StartAdsTimer(engine.Now() - c.since);
        Run(c.after + 0.01);
        EXPECT_EQ(Shown(war->adsTimer), c.shown) << c.since.TotalSeconds();
        EXPECT_EQ(war->adsButton->onClick.GetListenerCount(), 0u);
    }
}

TEST_F(WarWindowTest, FreeSpinTimerCountsTheSixHoursAfterASpinToday) {
    struct Case {
        DateTime lastSpin;
        const char* shown;  // after the first frame
    };
    // Read once, while each row moves the clock on by a frame. The drift stays far below a second,
    // so one hour ago still shows 4h 59m 59s.
    const DateTime now = engine.Now();
    const Case cases[] = {
        {DateTime::MinValue(), "Free spin"},
        {now - TimeSpan::FromHours(1), "4h 59m 59s"},
        {now - TimeSpan::FromMinutes(30), "5h 29m 59s"},
        {now - TimeSpan::FromHours(6.5), "Free spin"},  // the hours are below 7, but the 6 are over
        {now - TimeSpan::FromHours(8), "Free spin"},
    };
    for (const Case& c : cases) {
        war->spinTimerText->text = "";
        war->InitializeSpinTimer(c.lastSpin);
        Run(kFrame);
        EXPECT_EQ(Shown(war->spinTimerText), c.shown) << c.lastSpin.ToString();
    }
    // Five frames have passed since `now`, so about 1.9 s are left; half a second later about 1.4
    // s remain, shown as 1s. Another two seconds end the wait.
    war->InitializeSpinTimer(now - TimeSpan::FromHours(6) + TimeSpan::FromSeconds(2));
    EXPECT_TRUE(war->isTimerOutHasSpinTimeOut);
    Run(0.5);
    EXPECT_EQ(Shown(war->spinTimerText), "0h 0m 1s");
    Run(2.0);
    EXPECT_EQ(Shown(war->spinTimerText), "Free spin");

    war->InitializeSpinTimer(engine.Now() - TimeSpan::FromHours(1));
    // From here on `war` points to a destroyed component and must not be used, so the check looks
    // the object up by name. The frames that follow give the timer a chance to act after its
    // window is gone.
    engine.Destroy(&war->gameObject());  // the menu goes while the timer runs
    Run(0.5);
    EXPECT_EQ(engine.Find("WarWindow"), nullptr);
}

// Just 40 minutes separate the spin from the clock, well inside the six hours, yet the change of
// date makes the next spin free. It builds its own engine because the fixture's clock starts at
// 15:00.
TEST(WarWindowSpin, ASpinLateYesterdayLeavesTheNextSpinFree) {
    Engine engine{platform::EngineOptions{.clockStart = DateTime(2026, 3, 14, 0, 10, 0)}};
    platform::GameObject& object = engine.CreateGameObject("WarWindow");
    WarWindow& war = object.AddComponent<WarWindow>();
    war.spinTimerText =
        &engine.CreateGameObject("spinTimerText", &object.transform()).AddComponent<platform::Text>();
    war.InitializeSpinTimer(DateTime(2026, 3, 13, 23, 30, 0));
    engine.Step(kFrame);
    EXPECT_EQ(war.spinTimerText->text, "Free spin");
    EXPECT_FALSE(war.isTimerOutHasSpinTimeOut);
}

}  // namespace
}  // namespace varnhold
