/*
 * Tests how energy comes back over real time, how spending and buying alter it, and what a pause
 * does. The figures rest on one point per 1440 s and a maximum of 30 for recovery, while bought
 * energy may go higher. A simulated engine supplies the clock and runs the recovery routine, so
 * hours pass in one call. A recording gateway shows what would be stored, and a counter shows how
 * often a change is announced.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/EnergyController.h"
#include "account/FirestorManager.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"

namespace varnhold {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Keeps the two energy reports as text, in order, so a test can check both the values and that
// nothing else was reported through them.
struct EnergyGateway : FirestorManager {
    void Energy(int energy) override { calls.push_back(fmt::format("Energy {}", energy)); }
    void SubtractEnergyDate(DateTime time, int energy) override {
        calls.push_back(fmt::format("SubtractEnergyDate {} {}", time.ToString(), energy));
    }
    std::vector<std::string> calls;
};

class EnergyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts announcements, which several tests compare with silent changes such as
        // initialising and resuming.
        controller.ChangeEnergy.Subscribe(this, nullptr, [this] { ++changes; });
    }
    // Whole-second frames of real time, so a wait ends exactly on its second.
    void AdvanceReal(double seconds) { engine.Advance(seconds, 1.0); }
    // A negative argument gives a date in the future, which the case table uses.
    DateTime SecondsAgo(double seconds) const { return engine.Now().AddSeconds(-seconds); }
    bool Recovering(const EnergyController& c) { return engine.Routines().IsRunning(c.timer()); }

    // The order of these members matters: the controller is created by the engine and is given the
    // gateway's address, so both must come first. The controller itself is a reference to a
    // component on a game object of the engine.
    platform::Engine engine{{.clockStart = DateTime(2024, 5, 17, 12, 0, 0)}};
    EnergyGateway gateway;
    EnergyController& controller = engine.CreateGameObject("energy").AddComponent<EnergyController>(&gateway);
    int changes = 0;
};

TEST_F(EnergyControllerTest, InitialiseRecoversElapsedPointsAndWaitsOutTheRest) {
    // 3600 s hold two whole periods of 1440 s, so 20 becomes 22, and 720 s remain for the first
    // wait.
    controller.Initialize(SecondsAgo(3600), 20);
    EXPECT_EQ(controller.energy(), 22);
    EXPECT_TRUE(controller.initialize());
    EXPECT_TRUE(controller.timer());
    EXPECT_EQ(changes, 0);  // initialising announces nothing

    AdvanceReal(719);
    EXPECT_EQ(controller.energy(), 22);
    AdvanceReal(1);
    EXPECT_EQ(controller.energy(), 23);
    EXPECT_EQ(changes, 1);
    // After the shortened first wait, the next point takes a full 1440 s again.
    AdvanceReal(1439);
    EXPECT_EQ(controller.energy(), 23);
    AdvanceReal(1);
    EXPECT_EQ(controller.energy(), 24);
}

TEST_F(EnergyControllerTest, RecoveryFollowsRealTimeNotGameTime) {
    // With game time standing still, a wait measured in game time would never end.
    engine.time().SetTimeScale(0.0f);
    controller.Initialize(engine.Now(), 29);
    AdvanceReal(1440);
    EXPECT_EQ(controller.energy(), 30);
    EXPECT_FALSE(Recovering(controller));  // full: the routine ended
    // Three more periods add nothing once the maximum is reached.
    AdvanceReal(1440 * 3);
    EXPECT_EQ(controller.energy(), 30);
}

// Where minimumDate is set, secondsAgo is ignored and the stored date is the smallest possible
// one.
struct InitialiseCase {
    const char* name;
    int stored;
    double secondsAgo;
    int energy;
    bool recovering;
    bool minimumDate = false;
};

TEST_F(EnergyControllerTest, InitialiseCases) {
    // Two days are 172800 s or 120 points, which the maximum cuts to 30. An age of 1439.5 s is
    // rounded to 1440, one full period, so 10 becomes 11.
    const InitialiseCase cases[] = {
        {"two days fill up", 29, 2 * 86400.0, 30, false},
        {"exactly full", 30, 0, 30, false},
        {"purchased energy above the maximum is kept", 70, 3600, 70, false},
        {"a date in the future recovers nothing", 20, -3600, 20, true},
        {"the minimum date fills up without overflow", 5, 0, 30, false, true},
        {"half a second rounds to the nearest", 10, 1439.5, 11, true},
    };
    for (const auto& c : cases) {
        // Each case gets a controller of its own, because the result depends on the state left by
        // an earlier start.
        auto& fresh = engine.CreateGameObject(c.name).AddComponent<EnergyController>(&gateway);
        const DateTime time = c.minimumDate ? DateTime::MinValue() : SecondsAgo(c.secondsAgo);
        fresh.Initialize(time, c.stored);
        EXPECT_EQ(fresh.energy(), c.energy) << c.name;
        EXPECT_EQ(Recovering(fresh), c.recovering) << c.name;
    }
}

TEST_F(EnergyControllerTest, SpendingBelowTheMaximumStartsAFreshPeriod) {
    controller.Initialize(engine.Now(), 30);
    // Moves the clock on, so the date of the spend differs from the date of the start and the
    // check below can tell them apart.
    AdvanceReal(10);
    const DateTime spentAt = engine.Now();
    controller.SubtractEnergy(5);
    EXPECT_EQ(controller.energy(), 25);
    EXPECT_EQ(controller.energyDate(), spentAt);
    EXPECT_EQ(controller.energySave(), 25);
    EXPECT_EQ(changes, 1);
    // One message carries both the date and the balance after the spend; no separate energy report
    // goes with it.
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"SubtractEnergyDate " + spentAt.ToString() + " 25"}));

    // The balance was full before, so no wait was under way and the first point is due a whole
    // period after the spend.
    AdvanceReal(1439);
    EXPECT_EQ(controller.energy(), 25);
    AdvanceReal(1);
    EXPECT_EQ(controller.energy(), 26);
}

TEST_F(EnergyControllerTest, SpendingThatStaysAtTheMaximumOnlyReportsTheValue) {
    controller.Initialize(engine.Now(), 30);
    // 30 + 10 = 40, and the spend of 5 leaves 35, still above the maximum, so there is nothing to
    // recover.
    controller.AddEnergy(10);
    // Drops the report made by the purchase, leaving the spend's own.
    gateway.calls.clear();
    controller.SubtractEnergy(5);
    EXPECT_EQ(controller.energy(), 35);
    EXPECT_FALSE(Recovering(controller));
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"Energy 35"}));
    EXPECT_EQ(controller.energyDate(), DateTime::MinValue());  // only a spend below the maximum sets it
}

TEST_F(EnergyControllerTest, EachSpendBelowTheMaximumRunsItsOwnRecovery) {
    controller.Initialize(engine.Now(), 30);
    // Two routines overlap from here. The first runs from 0 s and pays at 1440 and 2880 s; the
    // second runs from 1000 s and pays at 2440 s. With 20 left after both spends, that gives 21,
    // 22 and 23.
    controller.SubtractEnergy(5);
    AdvanceReal(1000);
    controller.SubtractEnergy(5);
    EXPECT_EQ(controller.energy(), 20);
    AdvanceReal(440);  // the first spend's routine
    EXPECT_EQ(controller.energy(), 21);
    AdvanceReal(1000);  // the second spend's routine
    EXPECT_EQ(controller.energy(), 22);
    AdvanceReal(440);
    EXPECT_EQ(controller.energy(), 23);
}

TEST_F(EnergyControllerTest, APurchaseToTheMaximumStopsRecovery) {
    controller.Initialize(engine.Now(), 10);
    ASSERT_TRUE(Recovering(controller));
    // Reaching the maximum ends the running wait; were it left alive, the two days below could
    // still touch the balance.
    controller.AddEnergy(60);
    EXPECT_EQ(controller.energy(), 70);
    EXPECT_FALSE(Recovering(controller));
    EXPECT_EQ(controller.energySave(), 70);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"Energy 70"}));
    AdvanceReal(2 * 86400.0);
    EXPECT_EQ(controller.energy(), 70);
}

TEST_F(EnergyControllerTest, PauseStopsRecoveryAndResumeCountsFromTheLastSpend) {
    controller.Initialize(engine.Now(), 30);
    controller.SubtractEnergy(10);
    // Less than one period, so no point has been paid when the pause comes.
    AdvanceReal(1000);
    engine.application().SetPaused(true);
    EXPECT_FALSE(Recovering(controller));
    AdvanceReal(3000);
    EXPECT_EQ(controller.energy(), 20);  // stopped while away
    // The spend above has already announced a change, so the count is compared with this value and
    // not with zero.
    const int changesBefore = changes;

    engine.application().SetPaused(false);
    // The balance is worked out anew from the one saved at the spend: 20 plus two whole periods in
    // 4000 s.
    EXPECT_EQ(controller.energy(), 22);  // 4000 s since the spend
    EXPECT_EQ(changes, changesBefore);   // a resume announces nothing
    AdvanceReal(1119);                   // the first wait is 4000 mod 1440
    EXPECT_EQ(controller.energy(), 22);
    AdvanceReal(1);
    EXPECT_EQ(controller.energy(), 23);
}

TEST_F(EnergyControllerTest, ResumeBeforeAnySpendFillsUp) {
    controller.Initialize(SecondsAgo(3600), 20);
    engine.application().SetPaused(true);
    engine.application().SetPaused(false);
    EXPECT_EQ(controller.energy(), 30);  // the last spend's date is still the minimum date
}

TEST_F(EnergyControllerTest, ResumeKeepsEnergyBoughtAboveTheMaximum) {
    controller.Initialize(engine.Now(), 30);
    controller.SubtractEnergy(10);
    // 20 + 40 = 60. The 5000 s away hold three periods, but a balance over the maximum neither
    // gains from them nor is cut to 30.
    controller.AddEnergy(40);
    engine.application().SetPaused(true);
    AdvanceReal(5000);
    engine.application().SetPaused(false);
    EXPECT_EQ(controller.energy(), 60);
}

TEST_F(EnergyControllerTest, PauseBeforeInitialisingDoesNothing) {
    // Without a start there is no stored balance to count from, so pausing and resuming must leave
    // the controller untouched.
    engine.application().SetPaused(true);
    engine.application().SetPaused(false);
    EXPECT_EQ(controller.energy(), 0);
    EXPECT_FALSE(controller.timer());
    EXPECT_FALSE(controller.initialize());
}

TEST_F(EnergyControllerTest, LeavingTheSceneEndsRecovery) {
    controller.Initialize(SecondsAgo(100), 10);
    engine.Destroy(&controller.gameObject());
    engine.Step(0.01);
    // Two periods are long enough for the first wait to have ended, so an unchanged count shows
    // that the routine is gone.
    AdvanceReal(2 * 1440.0);  // would crash or count on a dead controller if the routine lived on
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace varnhold
