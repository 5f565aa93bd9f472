/*
 * Runs two peers of one room battle in a single process and checks that both reach matching
 * results through stalls, rejoins, delayed or dropped messages and malformed calls. Start creates
 * the duel with the faults a test asks for, and RunUntil and RunFor step both peers on the duel's
 * own clock. Peers are numbered 1 and 2, and each holds its own castle and units plus mirrors of
 * the other's, so many checks compare one peer's Self with the other's Enemy. Nothing but Start
 * fills the duel, so it must come before any other helper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/RemoteCallNames.h"
#include "battle/WaitReconnectWindow.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/NewUnit.h"
#include "frontend/HeadlessDuel.h"
#include "platform/room/LinkFaults.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Text.h"
#include "scenes/BattleScene.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;

// Counts the error lines since the engine began. Tests take the number beforehand and compare the
// difference, so earlier errors do not matter.
size_t Errors(platform::Engine& engine) {
    return static_cast<size_t>(std::ranges::count_if(engine.Log().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Error;
    }));
}

// Two peers of one room battle, autoplayed unless a test deals every hit itself, with the faults it gives.
class RoomDuel : public ::testing::Test {
protected:
    void Start(DuelOptions options, bool autoplay = true) {
        // The parameter overrides whatever the options say about autoplay.
        options.autoplay = autoplay;
        // Replaces a duel from an earlier call, which lets a test loop over several cases.
        // References into the old duel are invalid afterwards.
        duel.emplace(SceneDevice::ShippedAssets(), options);
        std::string error;
        ASSERT_TRUE(duel->SetUp(error)) << error;
    }
    // Frames until `done` holds, at most `seconds` of the duel's clock; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = duel->Seconds() + seconds;
        // The condition is tested before the first frame and again after the last one, so a state
        // that already holds costs no time and one reached in the final frame still counts.
        while (!done())
            if (duel->Seconds() >= until)
                return false;
            else
                duel->Frame();
        return true;
    }
    void RunFor(double seconds) {
        // The condition never holds, so the time limit ends the run and the false it returns means
        // nothing here.
        RunUntil([] { return false; }, seconds);
    }
    bool RunToTheEnd() {
        // The limit of 400 s keeps a battle that never ends from hanging the test.
        return RunUntil([this] { return duel->BothEnded(); }, 400.0);
    }
    BattleController& Battle(int peer) { return *duel->Battle(peer); }
    platform::Engine& Engine(int peer) { return duel->Device(peer).engine(); }
    WaitReconnectWindow& Window(int peer) { return *Battle(peer).waitReconnectWindow; }
    static Castle& CastleOf(const platform::Ref<platform::GameObject>& object) {
        return *object->GetComponent<Castle>();
    }
    static double Fraction(const platform::Ref<platform::GameObject>& object) {
        // The cast comes before the division; two integers would give 0 for any damaged castle.
        return static_cast<double>(CastleOf(object).HP()) / CastleOf(object).maxHP();
    }

    // A quiet duel whose clocks run out soon: peer 1's first, two seconds before peer 2's would.
    void StartNearTheTimeOut(DuelOptions options) {
        // Without autoplay the castles lose just the health a test takes from them, so the outcome
        // can be worked out from its numbers.
        Start(options, false);
        ASSERT_TRUE(RunUntil(
            [this] {
                return Battle(1).gameStage == GameStage::Game && Battle(2).gameStage == GameStage::Game;
            },
            10.0));
        // With equal maximum health, equal damage means equal fractions, which the expected
        // endings rely on.
        ASSERT_EQ(CastleOf(Battle(1).selfCastle).maxHP(), CastleOf(Battle(2).selfCastle).maxHP());
    }
    void RunOutTheClocks() {
        // Peer 1 reaches zero first. It must then have stopped its side without ending the battle,
        // since it waits for peer 2, whose clock still has about 2 s left.
        Battle(1).battleTimer->battleTime = 1;
        Battle(2).battleTimer->battleTime = 3;
        ASSERT_TRUE(RunUntil([this] { return Battle(1).SideStopped(); }, 3.0));
        ASSERT_FALSE(Battle(2).SideStopped());
        ASSERT_NE(Battle(1).gameStage, GameStage::End) << "peer 1 waits for peer 2's clock";
    }

    std::optional<HeadlessDuel> duel;
};

TEST_F(RoomDuel, APeerAwayLongerThanTwentySecondsLosesAndTheOtherWinsByLeave) {
    // Peer 2 stalls at 30 s for 25 s, longer than the 20 s a peer may be away. Peer 1 has to
    // notice within 3 s.
    Start({.seed = 5, .stall = DuelOptions::Stall{2, 30.0, 25.0}});
    ASSERT_TRUE(RunUntil([this] { return Window(1).isActive(); }, 33.0))
        << "the stall is seen within seconds";
    EXPECT_NE(Window(1).description->text.find("credited with a victory"), std::string::npos);
    EXPECT_FALSE(DisconnectPlayerTrigger::connecting(Engine(1)));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(Battle(1).ending(), BattleEnding::WinDoeToLeave);
    // A win by the opponent's leaving pays this fixed reward of 100 coins and 1 gem.
    EXPECT_EQ(Battle(1).receivedCoins(), 100);
    EXPECT_EQ(Battle(1).receivedGems(), 1);
    EXPECT_TRUE(Engine(1).Log().Contains("Close1"));
    EXPECT_FALSE(Window(1).isActive());
    // The absent peer reaches its own loss as well, so the two results agree.
    EXPECT_EQ(Battle(2).ending(), BattleEnding::LoseDueToLeave);
    EXPECT_FALSE(Battle(2).isWinner());
}

TEST_F(RoomDuel, APeerBackInTimeGetsTheReturnCountdownAndTheBattleEndsWithOneWinner) {
    // The same stall as above but 8 s long, well within the 20 s, so the battle must resume.
    Start({.seed = 5, .stall = DuelOptions::Stall{2, 30.0, 8.0}});
    ASSERT_TRUE(RunUntil([this] { return Window(1).isActive(); }, 33.0));
    // Taken while the waiting window is open. The clock must still show this value when the return
    // countdown begins.
    const int32_t clock = Battle(1).battleTimer->battleTime;
    ASSERT_TRUE(RunUntil([this] { return Window(1).description->text == "Return to battle after:"; }, 10.0));
    EXPECT_EQ(Window(1).timer->text, "3");
    EXPECT_EQ(Battle(1).battleTimer->battleTime, clock) << "the clock stood while the opponent was away";
    // The countdown starts at 3: after 2.9 s the window is still open, after 3.1 s it is closed.
    RunFor(2.9);
    EXPECT_TRUE(Window(1).isActive());
    RunFor(0.2);
    EXPECT_FALSE(Window(1).isActive());
    // Each way of closing the window logs its own text: Close1 was checked after a win by leave,
    // Close3 belongs to the return.
    EXPECT_TRUE(Engine(1).Log().Contains("Close3"));
    EXPECT_TRUE(DisconnectPlayerTrigger::connecting(Engine(1)));
    RunFor(2.0);
    EXPECT_LT(Battle(1).battleTimer->battleTime, clock) << "the battle goes on";

    ASSERT_TRUE(RunToTheEnd());
    // Two flags that differ mean exactly one winner.
    EXPECT_NE(Battle(1).isWinner(), Battle(2).isWinner());
    EXPECT_NE(Battle(1).ending(), BattleEnding::WinDoeToLeave);
    EXPECT_NE(Battle(2).ending(), BattleEnding::WinDoeToLeave);
}

TEST_F(RoomDuel, ARejoinedPeerRebuildsBothSidesAndTheUnitCountsAgree) {
    Start({.seed = 5, .rejoin = DuelOptions::Rejoin{2, 45.0}});
    std::vector<int> rebuilt;
    // The callback writes into a local vector, which therefore has to outlive the frames run
    // below.
    Battle(2).OnUnitsRebuilt.Subscribe(this, this, [&rebuilt](int count) { rebuilt.push_back(count); });
    ASSERT_TRUE(RunUntil([this] { return Engine(2).Log().Contains("Join"); }, 50.0));
    EXPECT_TRUE(Battle(2).Units(BattleSide::Self).empty() && Battle(2).Units(BattleSide::Enemy).empty())
        << "emptied until the ids come";
    EXPECT_TRUE(rebuilt.empty()) << "told once the rebuild is done, not at the join";
    RunFor(1.2);
    ASSERT_FALSE(Battle(2).Units(BattleSide::Enemy).empty()) << "the opponent's units are mirrored again";
    // A single entry shows that the event was raised once, and its number is that of the mirrored
    // enemy units, not of both sides.
    EXPECT_EQ(rebuilt, std::vector<int>{static_cast<int>(Battle(2).Units(BattleSide::Enemy).size())});
    for (const auto& unit : Battle(2).Units(BattleSide::Enemy)) {
        ASSERT_TRUE(unit);
        EXPECT_NE(unit->GetComponent<EnemyUnit>(), nullptr);
    }
    // Gives both peers another second to settle before their counts are compared in both
    // directions.
    RunFor(1.0);
    EXPECT_EQ(Battle(2).Units(BattleSide::Enemy).size(), Battle(1).Units(BattleSide::Self).size());
    EXPECT_EQ(Battle(1).Units(BattleSide::Enemy).size(), Battle(2).Units(BattleSide::Self).size());
    RunFor(2.0);
    EXPECT_TRUE(Engine(2).Log().Contains("UnPause"))
        << "the heartbeat watch runs again and resumes the battle";
    EXPECT_TRUE(DisconnectPlayerTrigger::connecting(Engine(2)));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_NE(Battle(1).isWinner(), Battle(2).isWinner());
}

// Sent to the background, a peer leaves the room at once and rejoins; back after 20 s it has lost.
TEST_F(RoomDuel, AnOwnAbsenceOfTwentySecondsLosesTheRoomBattle) {
    Start({.seed = 5});
    RunFor(20.0);
    Engine(2).application().SetPaused(true);
    // The absence is measured on the device's own date and time, so the moment of leaving is noted
    // here.
    const platform::DateTime left = Engine(2).Now();
    RunFor(2.0);
    EXPECT_TRUE(Window(2).isActive());
    EXPECT_TRUE(Engine(2).Log().Contains("Join")) << "the pause cut the connection, and the peer came back";
    // Just 2 s of the duel have passed, but the device's clock is moved to exactly 20 s after
    // leaving. That is the limit itself, and it already loses.
    Engine(2).SetNow(left.AddSeconds(20.0));
    Engine(2).application().SetPaused(false);
    // Checked without a frame in between: coming back decides the loss within the call itself.
    EXPECT_EQ(Battle(2).ending(), BattleEnding::LoseDueToLeave);
    EXPECT_TRUE(Engine(2).Log().Contains("Close2"));
    EXPECT_FALSE(DisconnectPlayerTrigger::connecting(Engine(2)));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(Battle(1).ending(), BattleEnding::WinDoeToLeave);
}

// Peer 2's last hit is dealt after peer 1's clock ran out and reaches it while it waits. Decided at once,
// peer 1 would have judged the castles without that hit.
TEST_F(RoomDuel, AHitInFlightAtTheTimeOutCountsOnBothPeersAndTheyDecideOnTheSameCastles) {
    // Both castles start equal, so the hits decide. With 100 and 300, peer 1's castle has lost
    // more and peer 1 loses; with 100 and 100 the fractions are equal and neither side wins.
    struct Case {
        const char* name;
        int lead;  // peer 1's early hit on peer 2's castle
        int last;  // peer 2's hit while peer 1 waits
        BattleEnding first, second;
    };
    const Case cases[] = {
        {"the last hit turns the battle", 100, 300, BattleEnding::TimeIsGoneLose,
         BattleEnding::TimeIsGoneWin},
        {"the last hit evens it: both lose", 100, 100, BattleEnding::TimeIsGoneLose,
         BattleEnding::TimeIsGoneLose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNearTheTimeOut({.seed = 5, .delayMs = 300});
        CastleOf(Battle(1).enemyCastle).GetDamage(c.lead);
        // The early hit needs the 0.3 s delay to reach peer 2, so it has arrived on both sides
        // before the clocks run out.
        RunFor(1.0);
        const size_t errors = Errors(Engine(1)) + Errors(Engine(2));
        RunOutTheClocks();
        // Dealt on peer 2's mirror of peer 1's castle. Peer 1 learns of it 0.3 s later, while it
        // is already waiting.
        CastleOf(Battle(2).enemyCastle).GetDamage(c.last);
        ASSERT_GT(Fraction(Battle(1).selfCastle), Fraction(Battle(1).enemyCastle))
            << "peer 1 led at its time-out";

        ASSERT_TRUE(RunUntil([this] { return duel->BothEnded(); }, 3.0));
        // The owner's castle and its mirror on the other peer must agree before the endings can.
        EXPECT_EQ(CastleOf(Battle(1).selfCastle).HP(), CastleOf(Battle(2).enemyCastle).HP());
        EXPECT_EQ(CastleOf(Battle(2).selfCastle).HP(), CastleOf(Battle(1).enemyCastle).HP());
        EXPECT_EQ(Battle(1).ending(), c.first);
        EXPECT_EQ(Battle(2).ending(), c.second);
        EXPECT_GE(Battle(2).battleTimer->battleTime, 0)
            << "the later clock stopped at the earlier one's word";
        EXPECT_EQ(Errors(Engine(1)) + Errors(Engine(2)), errors) << "no call was dropped";
    }
}

TEST_F(RoomDuel, WithoutTheOpponentsWordAPeerDecidesOnTimeAfterTheBoundedWait) {
    // The clocks are set up as in the test before, but here peer 2's word never arrives.
    StartNearTheTimeOut({.seed = 5, .delayMs = 300});
    CastleOf(Battle(1).enemyCastle).GetDamage(100);
    RunFor(1.0);
    RunOutTheClocks();
    // From now on nothing of peer 2 reaches peer 1: neither its word nor its heartbeat.
    duel->Server().SetLinkFaults(duel->PeerId(2), duel->PeerId(1),
                                 platform::LinkFaults{.delaySeconds = 0.3, .dropChance = 1.0f});
    // No frame runs between peer 1's stop and this line, so the wait is measured from its
    // beginning, give or take a frame.
    const double stopped = duel->Seconds();
    ASSERT_TRUE(RunUntil([this] { return Window(1).isActive(); }, 5.0)) << "the heartbeat watch goes on";
    ASSERT_TRUE(RunUntil([this] { return Battle(1).gameStage == GameStage::End; }, 20.0));
    EXPECT_NEAR(duel->Seconds() - stopped, BattleController::kEnemyClockWaitSeconds, 0.05);
    // Peer 1 decides by what it knows: its own castle is whole and the other has lost 100.
    EXPECT_EQ(Battle(1).ending(), BattleEnding::TimeIsGoneWin);
    EXPECT_TRUE(Engine(1).Log().Contains("The opponent's clock did not run out"));
    EXPECT_FALSE(Window(1).isActive()) << "the result is not left behind the waiting window";
}

TEST_F(RoomDuel, ACastleFallingWhileAPeerWaitsEndsTheBattleByCastleAndNothingOnTimeFollows) {
    StartNearTheTimeOut({.seed = 5, .delayMs = 300});
    RunOutTheClocks();
    // More damage than the castle has health, dealt while peer 1 waits. The fall must end the
    // battle on both peers once the hit arrives.
    CastleOf(Battle(2).enemyCastle).GetDamage(100000);
    ASSERT_TRUE(RunUntil([this] { return duel->BothEnded(); }, 2.0));
    // Runs beyond the longest wait, so a decision on time that was still pending would show up in
    // the endings or the logs.
    RunFor(BattleController::kEnemyClockWaitSeconds + 1.0);
    EXPECT_EQ(Battle(1).ending(), BattleEnding::CastleDestrouLose);
    EXPECT_EQ(Battle(2).ending(), BattleEnding::CastleDestroyWin);
    for (int peer : {1, 2}) {
        EXPECT_FALSE(Engine(peer).Log().Contains("TimeIsGone")) << peer;
        EXPECT_FALSE(Engine(peer).Log().Contains("The opponent's clock did not run out")) << peer;
    }
}

// Every unit object carries one unit component of one kind, and none went away.
struct UnitObjects {
    size_t count = 0;
    // Starts true and turns false for good at the first object that carries more than one unit
    // component.
    bool oneEach = true;
};
UnitObjects Census(platform::Engine& engine) {
    UnitObjects seen;
    for (const auto& object : engine.AllObjects()) {
        const size_t own = object->GetComponents<NewUnit>().size();
        const size_t mirror = object->GetComponents<EnemyUnit>().size();
        // Castles, widgets and other objects without a unit component are left out of the count.
        if (own + mirror == 0) continue;
        ++seen.count;
        seen.oneEach = seen.oneEach && own + mirror == 1;
    }
    return seen;
}

TEST_F(RoomDuel, MalformedReconnectionCallsAreDroppedWithOneLineEachAndChangeNoUnit) {
    Start({.seed = 5});
    RunFor(30.0);
    platform::RoomClient& sender = Engine(1).Room();
    const int32_t controller = BattleScene::kControllerViewID;
    ASSERT_FALSE(Battle(2).Units(BattleSide::Self).empty());
    // An id the receiver knows but that names its own unit, so it must never be accepted as a
    // mirror of the opponent's.
    const int32_t ownOfTheReceiver =
        Battle(2).Units(BattleSide::Self).front()->GetComponent<platform::NetworkView>()->ViewID();
    // Both baselines are taken before the first bad call; the battle keeps running meanwhile.
    const UnitObjects before = Census(Engine(2));
    const size_t errors = Errors(Engine(2));

    // An answer nobody asked for, then a call with the wrong argument types.
    sender.SendRemoteCall(controller, Names::SetEnemyUnitIDs, {std::vector<int32_t>{ownOfTheReceiver}});
    // A text where a list of ids belongs must be refused before anything is read from it.
    sender.SendRemoteCall(controller, Names::SetEnemyUnitIDs, {std::string("1001")});
    // Mirrors named by unknown ids or by one of the receiver's own units.
    sender.SendRemoteCall(controller, Names::RPCOnPauseEnemyUnit, {std::vector<int32_t>{9999}});
    RunFor(0.1);
    // Three calls, three lines: the unasked answer, the wrong type and the unknown id.
    EXPECT_EQ(Errors(Engine(2)), errors + 3);

    // A rejoin's request, answered first by a damaged list: an unknown id and one of the receiver's own.
    Battle(2).OnJoinedRoom();
    // Sent right after the request, so it arrives ahead of the real answer and is the one that
    // gets used. It names the receiver's own unit twice to check that a repeated id is not
    // reported twice.
    sender.SendRemoteCall(controller, Names::SetEnemyUnitIDs,
                          {std::vector<int32_t>{9999, ownOfTheReceiver, ownOfTheReceiver}});
    // Three more lines are expected: one for 9999, one for the receiver's own id despite its two
    // entries, and one for the real answer that came too late. With the three from before that
    // makes six.
    RunFor(1.2);
    // The real answer came second and was refused; each bad id was refused once.
    EXPECT_EQ(Errors(Engine(2)), errors + 6);
    const UnitObjects after = Census(Engine(2));
    EXPECT_TRUE(after.oneEach) << "no unit got a second component";
    // Allows two units to have died in the meantime: from 10 before, 8 pass and 7 fail.
    EXPECT_GE(after.count + 2, before.count) << "nothing was destroyed but what died in battle";
    // The receiver's own unit must not have ended up in its list of enemies. Empty references in
    // that list are passed over.
    EXPECT_TRUE(std::ranges::none_of(Battle(2).Units(BattleSide::Enemy), [&](const auto& unit) {
        return unit && unit->template GetComponent<platform::NetworkView>()->ViewID() == ownOfTheReceiver;
    }));
}

}  // namespace
}  // namespace varnhold::testing
