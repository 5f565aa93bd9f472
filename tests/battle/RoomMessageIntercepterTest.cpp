/*
 * Tests the object that carries spawns, destructions and skill levels between the two peers, in
 * both directions. Sending calls a messenger method and inspects what the room stub recorded;
 * receiving delivers a call to the messenger's view and inspects the fake spawners, the castle
 * factory and the controller. View ids carry ownership: with local actor 1, ids from 1000 are this
 * side's and ids from 2000 the opponent's. Destruction has two stages, the view at once and the
 * object after a frame, so the tests check them separately.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleTestScene.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/IEnemyTowerSpawner.h"
#include "battle/IEnemyUnitSpawner.h"
#include "battle/RemoteCallNames.h"
#include "battle/RoomMessageIntercepter.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;
using platform::RemoteArg;
// Lies below the actors' ranges, so the view belongs to the scene and to neither player. Calls are
// sent from it and delivered to it.
constexpr int32_t kMessengerView = 4;

// Writes each call down as one line of text, so a test compares all arguments and their order at
// once. It returns no object, which the messenger has to accept.
struct UnitSpawnerFake : IEnemyUnitSpawner {
    std::vector<std::string> calls;
    platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, const std::string& unitName,
                                                    platform::Vector3 at, int32_t lvl) override {
        calls.push_back(fmt::format("unit {} {} {} {} {} {}", viewID, unitName, at.x, at.y, at.z, lvl));
        return nullptr;
    }
    void EnemySkillInitialize(int32_t lvl) override { calls.push_back(fmt::format("skill {}", lvl)); }
};

struct TowerSpawnerFake : IEnemyTowerSpawner {
    std::vector<std::string> calls;
    platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, int32_t asset, int32_t lvl,
                                                    int32_t damage, float speed, int32_t place) override {
        calls.push_back(fmt::format("tower {} {} {} {} {} {}", viewID, asset, lvl, damage, speed, place));
        return nullptr;
    }
};

// A room scene (local actor 1) with the messenger on its own view.
class IntercepterScene {
public:
    IntercepterScene() : scene(BattleTestScene::InRoom{1, true}) {
        platform::GameObject& object = scene.engine.CreateGameObject("RoomMessageIntercepter");
        object.AddComponent<platform::NetworkView>().RegisterAs(kMessengerView);
        messenger = &object.AddComponent<RoomMessageIntercepter>();
        castles = scene.MakeFactory();
        // The messenger gets pointers to members of this class, so it must not be used after the
        // scene object is gone.
        messenger->Initialize(&units, castles.get(), &towers, scene.controller);
    }
    void Connected(bool value) { DisconnectPlayerTrigger::SetConnecting(scene.engine, value); }
    // Delivers through the room's view registry with actor 2 as sender. True means that the method
    // was found on the view; a message the messenger then drops also gives true.
    bool Deliver(const std::string& method, std::vector<RemoteArg> args) {
        return scene.Stub().Views().Deliver({kMessengerView, method, std::move(args), 2});
    }
    // An object with a registered view, as a mirror (id of actor 2) or an own object (id of actor 1).
    platform::GameObject& Networked(const std::string& name, int32_t viewID) {
        platform::GameObject& object = scene.engine.CreateGameObject(name);
        object.AddComponent<platform::NetworkView>().RegisterAs(viewID);
        return object;
    }
    void Frame() { scene.engine.Step(1.0 / 60.0); }

    // Declared before castles on purpose to keep: members are destroyed in reverse, so the factory
    // goes before the scene that made it.
    BattleTestScene scene;
    UnitSpawnerFake units;
    TowerSpawnerFake towers;
    std::unique_ptr<CastleFactory> castles;
    RoomMessageIntercepter* messenger = nullptr;
};

TEST(RoomMessageIntercepterSend, SpawnsAndDestructionsWaitForTheHeartbeatCastleAndSkillDoNot) {
    struct Case {
        const char* name;
        const char* method;
        // True when the message is held back while the heartbeat is stalled.
        bool gated;
        // A function and not a ready call, because the destroy cases must first create their
        // object in a scene that exists only inside the loop.
        std::function<void(IntercepterScene&)> send;
        std::vector<RemoteArg> args;
    };
    const std::vector<Case> cases = {
        {"unit",
         Names::SpawnEnemyUnit,
         true,
         [](IntercepterScene& s) {
             s.messenger->SendMessageSpawnEnemyUnit(1001, "Archer", {1, -4, 0}, 2);
         },
         {int32_t{1001}, std::string("Archer"), platform::Vector3{1, -4, 0}, int32_t{2}}},
        {"tower",
         Names::SpawnEnemyTower,
         true,
         [](IntercepterScene& s) { s.messenger->SendMessageSpawnEnemyTower(1002, 3, 4, 55, 1.5f, 5); },
         {int32_t{1002}, int32_t{3}, int32_t{4}, int32_t{55}, 1.5f, int32_t{5}}},
        {"destroy unit",
         Names::RPCDestroyUnit,
         true,
         [](IntercepterScene& s) { s.messenger->DestroyUnit(&s.Networked("Unit", 1003)); },
         {int32_t{1003}}},
        {"destroy tower",
         Names::RPCDestroyTower,
         true,
         [](IntercepterScene& s) { s.messenger->DestroyTower(&s.Networked("Tower", 1004)); },
         {int32_t{1004}}},
        {"castle",
         Names::SpawnEnemyCastle,
         false,
         [](IntercepterScene& s) {
             s.messenger->SendMessageSpawnEnemyCastle(1005, "Keep", {0, 0, 0}, 4);
         },
         {int32_t{1005}, std::string("Keep"), platform::Vector3{0, 0, 0}, int32_t{4}}},
        {"skill",
         Names::RPCEnemySkillInitialize,
         false,
         [](IntercepterScene& s) {
             s.messenger->EnemySkillInitialize(3);
             // Runs in both heartbeat states, so the log line is expected with either.
             EXPECT_EQ(s.scene.InfoLines().back(), "tut");
         },
         {int32_t{3}}},
    };
    for (const Case& c : cases) {
        // Each row runs twice, in a fresh scene each time: a gated row must send nothing when
        // stalled, and the remaining runs must send exactly one call.
        for (bool alive : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (alive ? ", heartbeat alive" : ", heartbeat stalled"));
            IntercepterScene s;
            s.Connected(alive);
            // Drops whatever the set-up sent, so the count below covers the tested call alone.
            s.scene.Stub().sent.clear();
            c.send(s);
            const auto& sent = s.scene.Stub().sent;
            if (c.gated && !alive) {
                EXPECT_TRUE(sent.empty());
                // Nothing was recorded, so sent[0] below must not be reached.
                continue;
            }
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].method, c.method);
            EXPECT_EQ(sent[0].viewId, kMessengerView);
            EXPECT_EQ(sent[0].args, c.args);
        }
    }
}

TEST(RoomMessageIntercepterSend, DestroyingForgetsTheViewAndTheObjectEvenWhenNothingIsSent) {
    IntercepterScene s;
    s.Connected(false);
    // Held as a Ref because it turns false once the object is destroyed; a plain pointer could not
    // be tested after the frame.
    platform::Ref<platform::GameObject> tower = &s.Networked("Tower", 1007);
    s.messenger->DestroyTower(tower.Get());
    // The view is gone at once, before any frame. The stalled heartbeat holds back the message
    // only, not the local removal.
    EXPECT_EQ(s.scene.Stub().FindView(1007), nullptr);
    s.Frame();
    EXPECT_FALSE(tower);
    EXPECT_TRUE(s.scene.Stub().sent.empty());
}

TEST(RoomMessageIntercepterReceive, SpawnsReachTheFactoriesWithTheirArguments) {
    IntercepterScene s;
    // The numbers differ from each other, so two swapped arguments would show up in the recorded
    // line.
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyUnit,
                          {int32_t{2001}, std::string("Archer"), platform::Vector3{1, 4, 0}, int32_t{2}}));
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyTower,
                          {int32_t{2002}, int32_t{3}, int32_t{4}, int32_t{55}, 1.5f, int32_t{5}}));
    ASSERT_TRUE(s.Deliver(Names::RPCEnemySkillInitialize, {int32_t{6}}));
    EXPECT_EQ(s.units.calls, (std::vector<std::string>{"unit 2001 Archer 1 4 0 2", "skill 6"}));
    EXPECT_EQ(s.towers.calls, std::vector<std::string>{"tower 2002 3 4 55 1.5 5"});
    EXPECT_EQ(s.scene.InfoLines().back(), "tut2");

    // The castle goes to the real castle factory, which builds the mirror under the opponent's view id.
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyCastle,
                          {int32_t{2003}, std::string("Fort"), platform::Vector3{0, 0, 0}, int32_t{2}}));
    ASSERT_TRUE(s.scene.controller->enemyCastle);
    EXPECT_EQ(s.scene.controller->enemyCastle->GetComponent<platform::NetworkView>()->ViewID(), 2003);
    // The level travels counted from zero and is shown counted from one: 2 on the wire reads as 3.
    EXPECT_EQ(s.scene.enemyLvlText->text, "3");
}

TEST(RoomMessageIntercepterReceive, WithoutAFactoryTheMessageIsDroppedWithOneLine) {
    IntercepterScene s;
    // Initialize may be called again; this replaces the three factories with null and keeps the
    // controller.
    s.messenger->Initialize(nullptr, nullptr, nullptr, s.scene.controller);
    const size_t before = s.scene.Errors().size();
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyUnit,
                          {int32_t{2001}, std::string("Archer"), platform::Vector3{1, 4, 0}, int32_t{2}}));
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyTower,
                          {int32_t{2002}, int32_t{3}, int32_t{4}, int32_t{55}, 1.5f, int32_t{5}}));
    ASSERT_TRUE(s.Deliver(Names::SpawnEnemyCastle,
                          {int32_t{2003}, std::string("Fort"), platform::Vector3{0, 0, 0}, int32_t{2}}));
    const auto errors = s.scene.Errors();
    ASSERT_EQ(errors.size(), before + 3);
    // The castle message was delivered last, so its line is the last one.
    EXPECT_NE(errors.back().find("castle factory"), std::string::npos);
    EXPECT_FALSE(s.scene.controller->enemyCastle);
}

TEST(RoomMessageIntercepterReceive, DestructionRemovesOnlyTheOpponentsMirrors) {
    IntercepterScene s;
    // 2010 and 2011 lie in the opponent's range and may be removed by message; 1010 is this side's
    // and may not.
    platform::Ref<platform::GameObject> tower = &s.Networked("Tower mirror", 2010);
    platform::Ref<platform::GameObject> unit = &s.Networked("Unit mirror", 2011);
    platform::Ref<platform::GameObject> own = &s.Networked("Own tower", 1010);
    auto& controller = *s.scene.controller;
    controller.AddTower(BattleSide::Enemy, tower);
    controller.AddUnit(BattleSide::Enemy, unit);
    const size_t errors = s.scene.Errors().size();

    ASSERT_TRUE(s.Deliver(Names::RPCDestroyTower, {int32_t{2010}}));
    ASSERT_TRUE(s.Deliver(Names::RPCDestroyUnit, {int32_t{2011}}));
    // A tower leaves the controller's list during the message itself, so the list is already empty
    // before the frame runs.
    EXPECT_TRUE(controller.Towers(BattleSide::Enemy).empty());
    EXPECT_EQ(controller.Units(BattleSide::Enemy).size(),
              1u);  // units leave the list through their own death
    EXPECT_EQ(s.scene.Stub().FindView(2010), nullptr);
    EXPECT_EQ(s.scene.Stub().FindView(2011), nullptr);
    s.Frame();
    EXPECT_FALSE(tower);
    EXPECT_FALSE(unit);

    // Gone already, or never there: nothing happens and nothing is reported.
    ASSERT_TRUE(s.Deliver(Names::RPCDestroyTower, {int32_t{2010}}));
    // The first id was valid a moment ago and 2999 never existed; both are ignored without an
    // error, so a repeated or late message does no harm.
    ASSERT_TRUE(s.Deliver(Names::RPCDestroyUnit, {int32_t{2999}}));
    EXPECT_EQ(s.scene.Errors().size(), errors);

    // A peer cannot remove this side's own objects or the scene's.
    ASSERT_TRUE(s.Deliver(Names::RPCDestroyTower, {int32_t{1010}}));
    // An existing view outside the sender's range is refused with an error line, one for 1010 and
    // one for the messenger's own view, hence two more.
    ASSERT_TRUE(s.Deliver(Names::RPCDestroyUnit, {kMessengerView}));
    s.Frame();
    EXPECT_TRUE(own);
    EXPECT_NE(s.scene.Stub().FindView(kMessengerView), nullptr);
    EXPECT_EQ(s.scene.Errors().size(), errors + 2);
}

}  // namespace
}  // namespace varnhold::testing
