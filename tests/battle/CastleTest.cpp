/*
 * Exercises castle damage, death and resynchronisation through two routes: direct calls on the
 * castle, and remote calls dispatched to its view as the other peer would send them. The fixture
 * builds a real castle with the factory and collects each announced HP in hpChanges, so a test can
 * compare the HP, the events, the bar texts, the outgoing messages and the battle's ending after
 * one hit. The percentage rule is checked apart as a plain function. The in-room tests use a room
 * stub instead, because there the view id decides whose castle it is.
 */
#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "RoomStub.h"
#include "battle/Castle.h"
#include "battle/DamageAfterDefence.h"
#include "battle/ManaController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::testing {
namespace {

using platform::RemoteArg;
using platform::RemoteCall;

TEST(CastleDamageTest, DefenceAbsorbsAPercentageAndTheRestIsFloored) {
    struct Case {
        int32_t dmg, defence, taken;
    };
    // Defence is a percentage taken off the damage, and the remainder loses its fraction: 7 at
    // defence 10 leaves 6.3, so 6 is taken; 3 at 33 leaves 2.01, so 2; 1 at 50 leaves 0.5, so
    // nothing.
    const Case cases[] = {{50, 0, 50}, {50, 20, 40}, {50, 50, 25}, {50, 100, 0}, {999, 100, 0},
                          {1, 50, 0},  {7, 10, 6},   {3, 33, 2},   {0, 20, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DamageAfterDefence(c.dmg, c.defence), c.taken) << c.dmg << " at defence " << c.defence;
}

struct CastleTest : ::testing::Test {
    BattleTestScene scene;
    std::unique_ptr<CastleFactory> factory = scene.MakeFactory();
    std::vector<int32_t> hpChanges;

    Castle& Own() {
        auto made = factory->CreateSelf(scene.CastleAt(*scene.humans, 1));
        return Follow(*made->GetComponent<Castle>());
    }
    Castle& Bot() {
        auto made = factory->CreateBot(scene.CastleAt(*scene.orcs, 1), 0);
        return Follow(*made->GetComponent<Castle>());
    }
    // Castles followed by one test share hpChanges, so a test that follows two gets their values
    // mixed in order of arrival.
    Castle& Follow(Castle& castle) {
        castle.OnHPChanget.Subscribe(this, nullptr, [this](int32_t hp) { hpChanges.push_back(hp); });
        return castle;
    }
    platform::OfflineRoomClient& Room() {
        return static_cast<platform::OfflineRoomClient&>(scene.engine.Room());
    }
    // Plays a message from actor 2, the last field of the call. A true result means the method was
    // found and run, not that the castle accepted the values.
    bool Deliver(Castle& castle, const std::string& method, std::vector<RemoteArg> args) {
        RemoteCall call{castle.view()->ViewID(), method, std::move(args), 2};
        return castle.view()->Methods().Dispatch(call, &scene.engine.Log());
    }
};

TEST_F(CastleTest, LocalDamageAppliesDefenceAnnouncesTheHpAndSendsTheDamageTaken) {
    Castle& own = Own();  // defence 20
    // Defence 20 cuts 50 to 40, and 1000 - 40 = 960. The message carries the reduced 40, because
    // the receiving side subtracts what it gets without applying defence again.
    own.GetDamage(50);
    EXPECT_EQ(own.HP(), 960);
    EXPECT_EQ(own.maxHP(), 1000);
    EXPECT_EQ(hpChanges, std::vector<int32_t>{960});
    ASSERT_TRUE(Room().LastSentRemoteCall().has_value());
    const RemoteCall& sent = *Room().LastSentRemoteCall();
    EXPECT_EQ(sent.method, "RPCGetDamage");
    EXPECT_EQ(sent.viewId, own.view()->ViewID());
    EXPECT_EQ(sent.args, std::vector<RemoteArg>{int32_t{40}});
    EXPECT_EQ(scene.selfBars.hpText->text, "960/1000");
}

TEST_F(CastleTest, TheEnemyCastleDiesOnceAndTheBattleIsWonOnce) {
    Castle& bot = Bot();  // 800 HP, no defence
    // 800 - 900 = -100: the HP itself is not clamped, while the bar text stops at 0.
    bot.GetDamage(900);
    EXPECT_TRUE(bot.death());
    EXPECT_EQ(bot.HP(), -100);
    EXPECT_EQ(scene.enemyBars.hpText->text, "0/800");
    EXPECT_TRUE(scene.controller->isWinner());
    EXPECT_EQ(scene.Coins(), 300);
    EXPECT_TRUE(scene.winWindow->isActive());

    size_t sentBefore = Room().SentRemoteCallCount();
    bot.GetDamage(10);
    EXPECT_EQ(bot.HP(), -100) << "local damage after death does nothing";
    EXPECT_EQ(Room().SentRemoteCallCount(), sentBefore);
    EXPECT_EQ(hpChanges.size(), 1u);

    // A delivered hit takes another route than GetDamage: it lowers the HP and raises the event
    // even after death, which keeps the peers' totals equal, but the ending must not run again.
    ASSERT_TRUE(Deliver(bot, "RPCGetDamage", {int32_t{10}}));
    EXPECT_EQ(bot.HP(), -110) << "the other peer's damage still counts";
    EXPECT_EQ(hpChanges, (std::vector<int32_t>{-100, -110}));
    EXPECT_EQ(scene.Coins(), 300) << "no second ending";
    EXPECT_EQ(scene.gateway.experienceUpgrades, 1);
}

TEST_F(CastleTest, NegativeDamageFromTheOtherPeerIsRefused) {
    Castle& bot = Bot();
    // The call is dispatched, so the result is true, yet the handler drops the value: accepting
    // -50 would heal the castle to 850. The one error line has to quote the number.
    ASSERT_TRUE(Deliver(bot, "RPCGetDamage", {int32_t{-50}}));
    EXPECT_EQ(bot.HP(), 800);
    EXPECT_TRUE(hpChanges.empty());
    ASSERT_EQ(scene.Errors().size(), 1u);
    EXPECT_NE(scene.Errors()[0].find("-50"), std::string::npos);
}

TEST_F(CastleTest, TheOwnCastleFallingLosesTheBattle) {
    Castle& own = Own();
    Bot();
    // Were defence applied here, 800 would be taken and 200 HP would remain. Exactly 0 HP already
    // counts as death.
    ASSERT_TRUE(Deliver(own, "RPCGetDamage", {int32_t{1000}}));  // no defence on the wire
    EXPECT_EQ(own.HP(), 0);
    EXPECT_TRUE(own.death());
    EXPECT_FALSE(scene.controller->isWinner());
    EXPECT_TRUE(scene.loseWindow->isActive());
    EXPECT_FALSE(scene.winWindow->isActive());
    EXPECT_EQ(scene.controller->gameStage, GameStage::End);
}

TEST_F(CastleTest, ReturningParametersSetHpAndManaAndMayKill) {
    Castle& own = Own();
    // The arguments are HP, mana and the death flag, in that order.
    ASSERT_TRUE(Deliver(own, "RPCSetParameters", {int32_t{400}, int32_t{20}, false}));
    EXPECT_EQ(own.HP(), 400);
    EXPECT_EQ(own.manaController()->MP, 20);
    EXPECT_EQ(scene.selfBars.mpText->text, "20/100");
    EXPECT_FALSE(own.death());
    ASSERT_TRUE(Deliver(own, "RPCSetParameters", {int32_t{-5}, int32_t{0}, true}));
    EXPECT_TRUE(own.death());
    EXPECT_TRUE(scene.loseWindow->isActive());
}

TEST_F(CastleTest, SetHpResetsBothValuesAndTheBarsFollowOnce) {
    Castle& bot = Bot();
    // The new value becomes both current and maximum HP. The bars must not subscribe a second
    // time, which the count of two followers guards.
    bot.SetHP(2000);
    EXPECT_EQ(bot.HP(), 2000);
    EXPECT_EQ(bot.maxHP(), 2000);
    EXPECT_EQ(scene.enemyBars.hpText->text, "2000/2000");
    EXPECT_EQ(scene.enemyBars.mpText->text, "80/80");
    EXPECT_EQ(bot.OnHPChanget.Count(), 2u) << "the bars and this test, not the bars twice";
    bot.GetDamage(100);
    EXPECT_EQ(scene.enemyBars.hpText->text, "1900/2000");
}

TEST_F(CastleTest, EnemyFlagsTakeTheEnemyMaterial) {
    Castle& own = Own();
    for (const auto& flag : own.flag) EXPECT_EQ(flag->material.name, "flag");
    own.RecolorEnemyFlags();
    for (const auto& flag : own.flag) EXPECT_EQ(flag->material, own.enemtMaterial);
}

// In a room the castle's creator decides whose it is, whatever the controller holds.
TEST(CastleInRoomTest, TheCreatorOfTheDyingCastleLoses) {
    for (const bool mirrorDies : {true, false}) {
        // Each case needs its own scene, since an ending cannot be undone.
        SCOPED_TRACE(mirrorDies ? "the other peer's castle falls" : "our own castle falls");
        BattleTestScene scene(BattleTestScene::InRoom{2, true});
        auto factory = scene.MakeFactory();
        Castle* mirror = factory->CreateEnemy(1005, "Keep", {}, 0)->GetComponent<Castle>();
        Castle* own = factory->CreateSelf(scene.CastleAt(*scene.orcs, 1))->GetComponent<Castle>();
        // Points the controller at the wrong castle on purpose. With local actor 2, view 1005
        // belongs to actor 1, so a result taken from selfCastle instead of the view would come out
        // reversed.
        scene.controller->selfCastle = &mirror->gameObject();

        (mirrorDies ? mirror : own)->GetDamage(5000);
        EXPECT_EQ(scene.controller->isWinner(), mirrorDies);
        EXPECT_EQ(scene.Stub().leaves, 1) << "the ending leaves the room";
    }
}

TEST(CastleInRoomTest, AReturningCreatorLearnsItsCastleFromTheOtherPeer) {
    BattleTestScene scene(BattleTestScene::InRoom{1, true});
    RoomStub& room = scene.Stub();
    auto factory = scene.MakeFactory();
    Castle* mirror = factory->CreateEnemy(2003, "Fort", {}, 0)->GetComponent<Castle>();
    factory->CreateSelf(scene.CastleAt(*scene.humans, 1));
    // Gives the mirror state that differs from a fresh castle: 800 - 300 = 500 HP and 33 mana.
    mirror->RPCGetDamage(300);
    mirror->manaController()->MP = 33;

    // Neither this peer nor actor 3 created view 2003, so their arrival must send nothing. Actor 2
    // did, and gets the state this peer kept.
    room.EnterPlayer({1, "me", true});
    room.EnterPlayer({3, "stranger", false});
    EXPECT_EQ(room.Sent("RPCSetParameters"), 0u);

    room.EnterPlayer({2, "opponent", false});
    ASSERT_EQ(room.Sent("RPCSetParameters"), 1u);
    const RemoteCall& sent = room.sent.back();
    EXPECT_EQ(sent.viewId, 2003);
    EXPECT_EQ(sent.args, (std::vector<RemoteArg>{int32_t{500}, int32_t{33}, false}));
}

}  // namespace
}  // namespace varnhold::testing
