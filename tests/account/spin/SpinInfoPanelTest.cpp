/*
 * Runs the daily spin panel inside a real engine with a controlled clock, from opening the window
 * to using up the day's four spins. The fixture creates the app, starts a new account and wires
 * the button and text components that the panel writes to. Tests set lastSpinTime and
 * dailySpinCount on the account first, then call Initialize on the panel, which derives its state
 * from them and the clock. After that they press the central button or step the engine and read
 * the texts.
 */
#include <gtest/gtest.h>

#include "account/AccountTestCatalogue.h"
#include "account/spin/SpinButton.h"
#include "account/spin/SpinInfoPanel.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

class SpinInfoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &engine.CreateGameObject("App").AddComponent<App>(testing::AccountTestCatalogue::Load());
        engine.SetNow(noon);
        engine.Step(1.0 / 60.0);
        // The account must be initialised before the panel is used, since the panel reads and
        // writes its spin fields. ASSERT in SetUp keeps the test body from running when this
        // fails.
        ASSERT_TRUE(Account().Initialize(Account()._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false));
        button = &engine.CreateGameObject("SpinButton").AddComponent<SpinButton>();
        button->centralButton = &engine.CreateGameObject("central").AddComponent<platform::Button>();
        button->centralButtonText = &engine.CreateGameObject("centralText").AddComponent<platform::Text>();
        button->freeSpin = &engine.CreateGameObject("freeSpin").AddComponent<platform::Button>();
        button->spinAds = &engine.CreateGameObject("spinAds").AddComponent<platform::Button>();
        button->notReady = &engine.CreateGameObject("notReady").AddComponent<platform::Button>();
        panel = &engine.CreateGameObject("SpinInfoPanel").AddComponent<SpinInfoPanel>();
        panel->button = button;
        panel->description = &engine.CreateGameObject("description").AddComponent<platform::Text>();
        panel->spinCount = &engine.CreateGameObject("spinCount").AddComponent<platform::Text>();
        panel->time = &engine.CreateGameObject("time").AddComponent<platform::Text>();
        engine.Step(1.0 / 60.0);
    }

    PlayerAccount& Account() { return app->PlayerAccount(); }
    // A spin through the central button, as a player's press runs it.
    void PressCentral() { button->centralButton->onClick.Invoke(); }
    std::string ButtonText() const { return button->centralButtonText->text; }
    void Run(double seconds) {
        // Half a second is exact in binary, so t gathers no rounding error and Run(21601) makes
        // exactly 43202 steps.
        for (double t = 0; t < seconds; t += 0.5) engine.Step(0.5);
    }

    // Really 10:00, far enough into the day that the spins set one or two hours earlier fall on
    // the same date.
    const platform::DateTime noon = *platform::DateTime::TryCreate(2026, 12, 24, 10, 0, 0);
    platform::Engine engine;
    App* app = nullptr;
    SpinButton* button = nullptr;
    SpinInfoPanel* panel = nullptr;
};

TEST_F(SpinInfoPanelTest, FirstSpinEverIsFreeAndResetsTheCount) {
    Account().lastSpinTime = platform::DateTime::MinValue();
    // A count left over with no spin time behind it; Initialize must clear it.
    Account().dailySpinCount = 3;
    panel->Initialize();
    EXPECT_EQ(ButtonText(), "FREE SPIN");
    EXPECT_EQ(panel->description->text, "Claim your daily free spin!");
    EXPECT_EQ(Account().dailySpinCount, 0);
    EXPECT_FALSE(panel->spinCount->gameObject().activeSelf());
    EXPECT_TRUE(button->centralButton->interactable);
}

TEST_F(SpinInfoPanelTest, SpinsStartTheSixHourCountdownAndTheFourthIsTheLast) {
    Account().lastSpinTime = platform::DateTime::MinValue();
    panel->Initialize();
    // Each press finds the button at FREE SPIN, because the countdown of the spin before has run
    // out by then.
    for (int spin = 1; spin <= 4; ++spin) {
        PressCentral();
        EXPECT_EQ(Account().dailySpinCount, spin);
        EXPECT_EQ(Account().lastSpinTime, engine.Now());
        EXPECT_EQ(panel->spinCount->text, "Spins: <color=red>" + std::to_string(spin) + "/4</color>");
        EXPECT_EQ(ButtonText(), spin < 4 ? "BY ADS" : "NOT READY") << "after spin " << spin;
        EXPECT_EQ(panel->description->text, "Earn more - spin the wheel!");
        engine.Step(1.0);
        // The last digit of the seconds is left open, as it depends on how the remaining time is
        // rounded.
        EXPECT_EQ(panel->time->text.substr(0, 8), "5h 59m 5");
        // The countdown's end gives the free spin back, but not after the fourth.
        Run(6 * 3600.0 + 1.0);
        EXPECT_EQ(ButtonText(), spin < 4 ? "FREE SPIN" : "NOT READY") << "after spin " << spin;
        if (spin < 4) button->FinishSpin();
    }
    // A fifth spin cannot be counted past four.
    panel->Spin(false);
    EXPECT_EQ(panel->spinCount->text, "Spins: <color=red>4/4</color>");
}

TEST_F(SpinInfoPanelTest, ReopenedTwoHoursAfterASpinShowsTheRestOfTheCountdown) {
    Account().lastSpinTime = noon - platform::TimeSpan::FromHours(2);
    Account().dailySpinCount = 2;
    panel->Initialize();
    // Six hours less the two already gone: 21600 - 7200 = 14400 seconds. The count of 2 survives
    // because the date is the same.
    EXPECT_FLOAT_EQ(panel->remainingTimeInSeconds, 4 * 3600.0f);
    EXPECT_EQ(ButtonText(), "BY ADS");
    EXPECT_EQ(panel->spinCount->text, "Spins: <color=red>2/4</color>");
}

TEST_F(SpinInfoPanelTest, ANewDayBringsTheFreeSpinBack) {
    Account().lastSpinTime = noon - platform::TimeSpan::FromHours(1);
    Account().dailySpinCount = 4;
    panel->Initialize();
    EXPECT_EQ(ButtonText(), "NOT READY");
    panel->ClouseWindow();

    // One second into the next date, about 15 hours after the 09:00 spin. The used-up count of 4
    // goes back to 0 on reopening.
    engine.SetNow(*platform::DateTime::TryCreate(2026, 12, 25, 0, 0, 1));
    panel->Initialize();
    EXPECT_EQ(ButtonText(), "FREE SPIN");
    EXPECT_EQ(panel->currentSpinCount, 0);
    EXPECT_EQ(Account().dailySpinCount, 0);
}

}  // namespace
}  // namespace varnhold
