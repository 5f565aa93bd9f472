/*
 * Runs two complete battles, A and B, against one in-process room server and checks that what
 * happens to A's unit shows up on B and back. A spawn goes from A's factory through its messenger
 * and the server to B's messenger and factory, which turn the travelled object into a mirror; hits
 * on the mirror go the other way and change the owner's HP. Messages move as the engines are
 * stepped, so an action is followed by Step before the other side is checked.
 */
#include <gtest/gtest.h>

#include "UnitSpawnScene.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/NewUnit.h"
#include "platform/room/LoopbackRoomServer.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The messenger is a scene object: both peers give it the same view id.
constexpr int32_t kIntercepterView = 7;

// Two peers of a room battle over the in-process room service: A (actor 1) and B (actor 2), each with its
// battle, its unit factory and its messenger.
class UnitSpawnOnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Connect(a);
        Connect(b);
        platform::RoomOptions options;
        options.maxPlayers = 2;
        // A must be in the room before B joins, since that makes A actor 1 and B actor 2; the
        // frames in between let the server's answers arrive.
        ASSERT_TRUE(a.engine.Room().CreateRoom("", options));
        Step(1);
        ASSERT_TRUE(b.engine.Room().JoinRandomRoom({}, 2));
        Step(2);
        ASSERT_TRUE(a.engine.Room().InRoom() && b.engine.Room().InRoom());
        ASSERT_EQ(b.engine.Room().LocalActorNumber(), 2);
        intercepterA = &Messenger(a);
        intercepterB = &Messenger(b);
    }
    static void Connect(UnitSpawnScene& peer) {
        ASSERT_TRUE(peer.engine.Room().ConnectUsingSettings({}));
        peer.engine.Step(kFrame);
        ASSERT_TRUE(peer.engine.Room().IsConnected());
    }
    static RoomMessageIntercepter& Messenger(UnitSpawnScene& peer) {
        platform::GameObject& object = peer.engine.CreateGameObject("RoomMessageIntercepter");
        object.AddComponent<platform::NetworkView>().RegisterAs(kIntercepterView);
        auto& messenger = object.AddComponent<RoomMessageIntercepter>();
        // Factory and messenger need each other: the factory takes the messenger as its sender,
        // and Initialize then gives the messenger the finished factory.
        UnitFactory& factory = peer.MakeUnitFactory(&messenger);
        messenger.Initialize(&factory, nullptr, nullptr, peer.controller);
        // Without this flag A would spawn units without announcing them, as the stalled heartbeat
        // test shows.
        DisconnectPlayerTrigger::SetConnecting(peer.engine, true);
        return messenger;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            a.engine.Step(kFrame);
            b.engine.Step(kFrame);
        }
    }
    // A's own unit and its mirror on B.
    struct Pair {
        platform::Ref<platform::GameObject> own;
        platform::Ref<platform::GameObject> mirror;
    };
    Pair SpawnOnA(const std::string& unit, int lvl) {
        Pair pair{a.factory->CreateSelf(a.Unit(unit, lvl)), nullptr};
        Step(2);
        // Finds the object by the view id both peers share. The object travels on its own, so
        // finding it does not prove that EnemyUnit is on it.
        if (pair.own) pair.mirror = b.ObjectOfView(pair.own->GetComponent<platform::NetworkView>()->ViewID());
        return pair;
    }

    // Declared before the peers, which are given its address, so it is destroyed after them.
    platform::LoopbackRoomServer server;
    UnitSpawnScene a{{.battleType = BattleType::PvP, .skillBuyed = true, .skillLvl = 2, .server = &server}};
    UnitSpawnScene b{{.battleType = BattleType::PvP, .server = &server}};
    RoomMessageIntercepter* intercepterA = nullptr;
    RoomMessageIntercepter* intercepterB = nullptr;
};

TEST_F(UnitSpawnOnlineTest, AnOwnUnitAppearsOnTheOtherPeerAsAMirrorThatFollowsIt) {
    Pair pair = SpawnOnA("Archer", 2);
    ASSERT_TRUE(pair.own);
    ASSERT_TRUE(pair.mirror);
    auto* mirror = pair.mirror->GetComponent<EnemyUnit>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->HP, PlayerMobData(a.Mob("Archer"), 2, 0).HP);
    ASSERT_EQ(b.controller->Units(BattleSide::Enemy).size(), 1u);
    EXPECT_EQ(b.controller->Units(BattleSide::Enemy)[0], pair.mirror);
    EXPECT_EQ(pair.mirror->transform().parent(), b.enemyStorage);
    Step(12);  // the view stream carries the owner's pose
    EXPECT_EQ(pair.mirror->transform().position(), pair.own->transform().position());
}

TEST_F(UnitSpawnOnlineTest, HitsOnTheMirrorDecideTheOwnersHpAndItsDeath) {
    Pair pair = SpawnOnA("Archer", 1);
    ASSERT_TRUE(pair.mirror);
    auto* own = pair.own->GetComponent<NewUnit>();
    auto* mirror = pair.mirror->GetComponent<EnemyUnit>();
    const int32_t start = own->HP();
    mirror->GetDamage(10);  // defence 10: 9 taken
    Step(2);
    EXPECT_EQ(mirror->HP, start - 9);
    EXPECT_EQ(own->HP(), start - 9);

    // Far beyond the HP left. The lists are empty within two frames, but the objects are checked
    // after 100 more, about 1.7 seconds.
    mirror->GetDamage(10000);
    Step(2);
    EXPECT_TRUE(own->death());
    EXPECT_TRUE(a.controller->Units(BattleSide::Self).empty());
    EXPECT_TRUE(b.controller->Units(BattleSide::Enemy).empty());
    Step(100);  // the owner removes its unit through the room, which takes the mirror along
    EXPECT_FALSE(pair.own);
    EXPECT_FALSE(pair.mirror);
}

TEST_F(UnitSpawnOnlineTest, WhileTheOpponentsHeartbeatIsStalledTheSpawnIsNotAnnounced) {
    // Stops A's announcement, not the object: B gets a bare object without EnemyUnit and lists no
    // enemy.
    DisconnectPlayerTrigger::SetConnecting(a.engine, false);
    Pair pair = SpawnOnA("Militia", 1);
    ASSERT_TRUE(pair.mirror) << "the object itself travels with the room service";
    EXPECT_EQ(pair.mirror->GetComponent<EnemyUnit>(), nullptr);
    EXPECT_TRUE(b.controller->Units(BattleSide::Enemy).empty());
}

TEST_F(UnitSpawnOnlineTest, TheBaseSkillReachesTheOpponentWhenItConnects) {
    EXPECT_FALSE(b.enemySkillImage->enabled());
    a.onEnemyConnect.Raise();
    Step(2);
    EXPECT_TRUE(b.enemySkillImage->enabled());
    EXPECT_TRUE(b.factory->enemySkillBuyed);
    EXPECT_EQ(b.factory->enemySkillLvl, 2);
    // B was set up without the skill and reports none, so A's icon stays off.
    EXPECT_FALSE(a.enemySkillImage->enabled());
}

}  // namespace
}  // namespace varnhold::testing
