/*
 * Sends a running local battle to the background and checks what the time away does to it. The
 * fixture starts a seeded battle and runs it until the game stage is reached, then each test
 * pauses the application, moves the clock on and unpauses. Snapshots of the whole field are
 * compared for equality to prove that nothing moved, while the window, the ending and the wallet
 * show how the return was handled. Start has to run first in a test, because the controller and
 * window pointers are null until then.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "SceneDevice.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"
#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/LoseWindow.h"
#include "battle/WaitReconnectWindow.h"
#include "battle/entities/NewUnit.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

// What can move on the field: every unit's place and HP, both castles' HP and the battle clock.
struct FieldState {
    std::vector<platform::Vector3> positions;
    // Not paired with positions by index: a unit without a NewUnit adds a position but no HP, and
    // the last entries belong to the castles.
    std::vector<int32_t> hp;
    int32_t battleTime = 0;
    // Compares the lists by length and exact value, with no tolerance for floats, so a unit that
    // appears, vanishes or shifts slightly makes two snapshots differ.
    bool operator==(const FieldState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldState. A failed comparison then prints readable numbers.
void PrintTo(const FieldState& state, std::ostream* out) {
    *out << "clock " << state.battleTime << ", HP";
    for (int32_t hp : state.hp) *out << ' ' << hp;
    *out << ", at";
    for (const auto& p : state.positions) *out << " (" << p.x << ' ' << p.y << ' ' << p.z << ')';
}

// Walks own units, enemy units, own castle, enemy castle. The fixed order is what lets two
// snapshots be compared element by element.
FieldState Read(const BattleController& controller) {
    FieldState state;
    for (const auto* list : {&controller.Units(BattleSide::Self), &controller.Units(BattleSide::Enemy)})
        for (const auto& unit : *list) {
            if (!unit) continue;
            state.positions.push_back(unit->transform().position());
            if (const auto* own = unit->GetComponent<NewUnit>()) state.hp.push_back(own->HP());
        }
    for (const auto* castle : {&controller.selfCastle, &controller.enemyCastle})
        if (*castle) state.hp.push_back((*castle)->GetComponent<Castle>()->HP());
    state.battleTime = controller.battleTimer->battleTime;
    return state;
}

// A local battle sent to the background once both sides have units on the field.
class ApplicationPause : public ::testing::Test {
protected:
    void Start(BattleType type) {
        device.StartMenu();
        // Seeded before the battle starts, so that the battle draws the same random numbers in
        // each run.
        device.engine.random().Seed(7);
        device.StartBattle(type);
        controller = device.bootstrap()->battleController.Get();
        window = controller->waitReconnectWindow.Get();
        ASSERT_NE(window, nullptr);
        device.engine.Advance(type == BattleType::Tutorial ? 2.0 : 16.0);
        ASSERT_EQ(controller->gameStage, GameStage::Game);
    }

    // Away for exactly `seconds` of wall time, of which the frames run most.
    void AwayFor(double seconds) {
        device.engine.application().SetPaused(true);
        const platform::DateTime left = device.engine.Now();
        device.engine.Advance(seconds - 0.5);
        // The frames stop half a second short and the clock is then set from the moment of
        // leaving, so frame rounding cannot blur the limit. For 21 seconds, 20.5 are run and the
        // clock is put at exactly left + 21.
        device.engine.SetNow(left.AddSeconds(seconds));
        device.engine.application().SetPaused(false);
    }

    SceneDevice device;
    BattleController* controller = nullptr;
    WaitReconnectWindow* window = nullptr;
};

TEST_F(ApplicationPause, TwentySecondsAwayFreezeTheFieldThenTheReturnCountdownResumesIt) {
    Start(BattleType::PvE);
    ASSERT_FALSE(controller->Units(BattleSide::Enemy).empty());
    device.engine.application().SetPaused(true);
    const platform::DateTime left = device.engine.Now();
    // A melee blow decided before the pause still lands half a second later.
    device.engine.Advance(0.6);
    const FieldState frozen = Read(*controller);
    device.engine.Advance(10.0);
    EXPECT_EQ(Read(*controller), frozen) << "nothing moves, nothing is hit, the clock stands";
    // With the 0.6 and 10.0 before it this makes 19.5 seconds; the clock is then set to exactly
    // 20, the longest absence tested that still returns to the battle.
    device.engine.Advance(8.9);
    device.engine.SetNow(left.AddSeconds(20.0));
    device.engine.application().SetPaused(false);

    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(window->description->text, "Return to battle after:");
    EXPECT_EQ(window->timer->text, "3");
    device.engine.Advance(1.0);
    EXPECT_EQ(window->timer->text, "2");
    // 2.9 seconds of the three-second countdown have passed here, so the field must still be
    // frozen. The next 1.2 seconds carry it to 4.1, past the end.
    device.engine.Advance(1.9);
    EXPECT_EQ(Read(*controller), frozen) << "still frozen during the countdown";
    device.engine.Advance(1.2);
    EXPECT_FALSE(window->isActive());
    EXPECT_NE(Read(*controller), frozen) << "the battle goes on";
    EXPECT_NE(controller->gameStage, GameStage::End);
}

TEST_F(ApplicationPause, TwentyOneSecondsAwayLoseByLeaveWithTheLosersReward) {
    Start(BattleType::PvE);
    Wallet& wallet = *device.app()->PlayerAccount().wallet;
    const int coins = wallet.coin();
    AwayFor(21.0);
    EXPECT_EQ(controller->gameStage, GameStage::End);
    EXPECT_EQ(controller->ending(), BattleEnding::LoseDueToLeave);
    EXPECT_FALSE(controller->isWinner());
    // The loser's reward is no coins and no gems, so the balance has to equal the one read before
    // leaving.
    EXPECT_EQ(wallet.coin(), coins);
    EXPECT_EQ(controller->receivedGems(), 0);
    EXPECT_TRUE(controller->loseWindow->isActive());
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(device.app()->PlayerAccount().battleResults.back().battleResult);
}

TEST_F(ApplicationPause, TheTutorialResumesAtOnceWithoutTheWindow) {
    Start(BattleType::Tutorial);
    const int32_t clock = controller->battleTimer->battleTime;
    AwayFor(15.0);
    EXPECT_EQ(controller->battleTimer->battleTime, clock);
    EXPECT_FALSE(window->isActive());
    // Slightly more than one second, enough for exactly one tick of the clock, which counts down.
    device.engine.Advance(1.05);
    EXPECT_EQ(controller->battleTimer->battleTime, clock - 1) << "the clock runs again at once";
    EXPECT_FALSE(window->isActive());
}

}  // namespace
}  // namespace varnhold::testing
