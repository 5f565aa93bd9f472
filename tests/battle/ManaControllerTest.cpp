/*
 * Checks the mana pool of a castle in its three roles: the local player's, a bot's and the mirror
 * of an opponent's. Changes come from spending, from a tick each second or from a remote message,
 * and they pass through the castle's OnManaChanget event, which the fixture records in raised. Own
 * pools also notify the interface and the other peer, a bot's pool wakes the bot, and a mirror
 * stays silent. Time moves only through Run, so tick counts are exact.
 */
#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "battle/Castle.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/ManaController.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::testing {
namespace {

using platform::RemoteArg;

struct ManaControllerTest : ::testing::Test {
    BattleTestScene scene;
    std::unique_ptr<CastleFactory> factory = scene.MakeFactory();
    std::vector<int32_t> raised;

    ManaController& Follow(platform::Ref<platform::GameObject> castleObject) {
        Castle* castle = castleObject->GetComponent<Castle>();
        castle->OnManaChanget.Subscribe(this, nullptr, [this](int32_t mp) { raised.push_back(mp); });
        return *castle->manaController();
    }
    ManaController& Own() { return Follow(factory->CreateSelf(scene.CastleAt(*scene.humans, 1))); }
    ManaController& Bot(int lvl = 1) {
        return Follow(factory->CreateBot(scene.CastleAt(*scene.orcs, lvl), lvl));
    }
    // The opponent's castle: its view id is in actor 2's range, so this peer does not own it.
    ManaController& Mirror() { return Follow(factory->CreateEnemy(2005, "Fort", {}, 1)); }
    platform::OfflineRoomClient& Room() {
        return static_cast<platform::OfflineRoomClient&>(scene.engine.Room());
    }
    // Advances in steps of 0.01 s, so the tests look slightly before or after a whole second, such
    // as 0.95 or 1.05, and not right on a tick.
    void Run(double seconds) { scene.engine.Advance(seconds, 0.01); }
};

TEST_F(ManaControllerTest, ALevelZeroCastleHoldsNinetyFiveOfAHundred) {
    // The tutorial's opponent: "Keep" (100 MP, 10 per second) at level 0; -0.5 rounds to even, 0.
    ManaController& pool = Follow(factory->CreateBot(scene.CastleAt(*scene.humans, 0), 0));
    // Level 0 takes 5% off the maximum: 100 - 5 = 95. The same 5% of a step of 10 is the 0.5 that
    // rounds away, so the step stays 10.
    EXPECT_EQ(pool.maxMP(), 95);
    EXPECT_EQ(pool.MP, 95);
    EXPECT_EQ(pool.stepMP(), 10);
    EXPECT_EQ(scene.enemyBars.mpText->text, "95/95");
}

TEST_F(ManaControllerTest, AFullPoolRaisesNothing) {
    ManaController& pool = Own();
    // Three ticks fall due in this time; at the maximum they raise no event and send no message.
    Run(3.5);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(pool.MP, 100);
    EXPECT_EQ(Room().SentRemoteCallCount("RPCManaChange"), 0u);
}

TEST_F(ManaControllerTest, RegenerationTicksOnceASecondAndStopsExactlyAtTheMaximum) {
    ManaController& pool = Own();  // 100 MP, 10 per second
    // 100 - 23 = 77, then ticks give 87 and 97, and the last is cut from 107 to 100. The five
    // seconds hold further ticks, but raised ends at 100 because a full pool is no change.
    pool.SubtractMana(23);
    Run(0.95);
    EXPECT_EQ(pool.MP, 77) << "the first tick comes a second after the start";
    Run(0.1);
    EXPECT_EQ(pool.MP, 87);
    Run(5.0);
    EXPECT_EQ(raised, (std::vector<int32_t>{77, 87, 97, 100}));
    EXPECT_EQ(pool.MP, 100);
}

TEST_F(ManaControllerTest, SpendingHasNoFloorAndStopManaEndsTheRoutineAfterItsTick) {
    ManaController& pool = Own();
    pool.SubtractMana(150);
    EXPECT_EQ(pool.MP, -50);
    EXPECT_EQ(scene.selfBars.mpText->text, "-50/100");
    // The flag is looked at after a tick has been applied, so one more step still arrives: -50 +
    // 10 = -40, then nothing.
    pool.stopMana = true;
    Run(1.05);
    EXPECT_EQ(pool.MP, -40);
    Run(3.0);
    EXPECT_EQ(pool.MP, -40);
}

TEST_F(ManaControllerTest, TheOwnPoolTellsButtonsThenPopupThenTheOtherPeer) {
    ManaController& pool = Own();
    EXPECT_TRUE(pool.chUniMana);
    EXPECT_TRUE(pool.chPopupMana);
    pool.SubtractMana(10);
    // The order is part of the contract: the buttons hear the new value before the popup. The
    // message carries the resulting mana, 90, not the 10 spent.
    EXPECT_EQ(scene.manaCalls, (std::vector<std::string>{"buttons:90", "popup:90"}));
    ASSERT_EQ(Room().SentRemoteCallCount("RPCManaChange"), 1u);
    EXPECT_EQ(Room().LastSentRemoteCall()->args, std::vector<RemoteArg>{int32_t{90}});

    pool.gameObject().SetActive(false);
    EXPECT_FALSE(pool.chUniMana);
    EXPECT_FALSE(pool.chPopupMana);
    // Raises the event by hand. Any follower left after the deactivation would add a call or a
    // message here.
    pool.GetComponent<Castle>()->OnManaChanget.Raise(5);
    EXPECT_EQ(scene.manaCalls.size(), 2u) << "a disabled castle has dropped its followers";
    EXPECT_EQ(Room().SentRemoteCallCount("RPCManaChange"), 1u);
}

TEST_F(ManaControllerTest, AMirrorRegeneratesOnlyWhileTheHeartbeatHasStalled) {
    ManaController& pool = Mirror();  // 80 MP, 8 per second
    DisconnectPlayerTrigger::SetConnecting(scene.engine, true);
    auto& methods = pool.GetComponent<platform::NetworkView>()->Methods();
    // A delivered value replaces the mana and still raises the event, so the bar follows, but it
    // must not be sent back.
    ASSERT_TRUE(methods.Dispatch({2005, "RPCManaChange", {int32_t{40}}, 2}, &scene.engine.Log()));
    EXPECT_EQ(pool.MP, 40);
    EXPECT_EQ(raised, std::vector<int32_t>{40});
    EXPECT_EQ(scene.enemyBars.mpText->text, "40/80");
    Run(2.5);
    EXPECT_EQ(pool.MP, 40) << "the opponent's messages drive a live mirror";

    DisconnectPlayerTrigger::SetConnecting(scene.engine, false);
    // With the heartbeat stalled, one tick in this second adds the step: 40 + 8 = 48.
    Run(1.0);
    EXPECT_EQ(pool.MP, 48);
    EXPECT_EQ(Room().SentRemoteCallCount("RPCManaChange"), 0u) << "a mirror echoes nothing";
    EXPECT_TRUE(scene.manaCalls.empty());
}

TEST_F(ManaControllerTest, TheBotIsAskedOnEveryChangeOfItsMana) {
    ManaController& pool = Bot();
    int reactions = 0;
    auto& bot = scene.engine.CreateGameObject("Bot").AddComponent<BotStub>();
    bot.reactions = &reactions;
    pool.InitializeBot(&bot);
    Run(2.5);
    EXPECT_EQ(reactions, 0) << "a full pool does not change";
    // Reactions count changes from both directions: spending to 0, the tick to 8, then spending 3.
    pool.SubtractMana(80);  // down to 0
    EXPECT_EQ(reactions, 1);
    Run(1.0);
    EXPECT_EQ(pool.MP, 8);
    EXPECT_EQ(reactions, 2);
    pool.SubtractMana(3);
    EXPECT_EQ(reactions, 3);

    scene.engine.Destroy(&bot.gameObject());
    // A step gives the engine a frame to carry out the destruction before the mana changes again.
    scene.engine.Step(0.001);
    pool.SubtractMana(1);
    EXPECT_EQ(reactions, 3) << "a bot that has gone is not called";
}

TEST(ConnectingFlagTest, EachDeviceHasItsOwnHeartbeatFlag) {
    platform::Engine first;
    platform::Engine second;
    EXPECT_FALSE(DisconnectPlayerTrigger::connecting(first));
    DisconnectPlayerTrigger::SetConnecting(first, true);
    EXPECT_TRUE(DisconnectPlayerTrigger::connecting(first));
    EXPECT_FALSE(DisconnectPlayerTrigger::connecting(second));
    {
        // Inside the scope the overloads without an engine argument act on first, and the write
        // must still be visible through the explicit form afterwards.
        platform::Engine::Scope scope(first);
        EXPECT_TRUE(DisconnectPlayerTrigger::connecting());
        DisconnectPlayerTrigger::SetConnecting(false);
    }
    EXPECT_FALSE(DisconnectPlayerTrigger::connecting(first));
}

}  // namespace
}  // namespace varnhold::testing
