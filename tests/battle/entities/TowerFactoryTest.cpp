/*
 * Builds towers through a TowerFactory and checks what its three creation calls leave behind: the
 * object on its place, the tower's values, the controller's side lists and pause list, and the
 * spawn message. The fixture's recorder catches those messages, so the first tests read them
 * without a network. The later tests run in a room and feed a mirror tower its owner's remote
 * calls, matched by view id, then look at targets, shells and damage. CreateSelf takes its place
 * from spawnIndexPos, which has to be set beforehand, while CreateBot receives a transform and
 * CreateEnemy an index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TowerTestField.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/RemoteCallNames.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/entities/Field.h"
#include "battle/entities/Shell.h"
#include "battle/entities/TowerAttackState.h"
#include "battle/entities/TowerButton.h"
#include "platform/physics/Collider.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;
// CreateEnemy and the delivered remote calls have to use this same id, or the calls would not
// reach the mirror under test.
constexpr int32_t kMirrorView = 2001;

// The pause list holds IPause pointers, so the tower is converted to that base first and then
// matched by address.
bool Pausable(const BattleController& controller, const NewTower& tower) {
    const auto& list = controller.PausedObjects();
    return std::find(list.begin(), list.end(), static_cast<const IPause*>(&tower)) != list.end();
}

// The side lists hold game objects rather than towers, hence the search for a reference to the
// tower's object.
bool Listed(const BattleController::ObjectList& list, const NewTower& tower) {
    return std::find(list.begin(), list.end(), platform::Ref<platform::GameObject>(&tower.gameObject())) !=
           list.end();
}

TEST(TowerFactory, AnOwnTowerStandsOnItsPlaceIsAnnouncedListedAndReported) {
    TowerTestField f;
    int spawned = 0, selfSpawned = 0;
    f.controller->SpawnEvent.Subscribe(&spawned, &spawned, [&spawned] { ++spawned; });
    f.factory->selfTowerSpawned.Subscribe(&selfSpawned, &selfSpawned, [&selfSpawned] { ++selfSpawned; });
    // CreateSelf has no place argument. The 3 set here comes back as the parent, as placeIndex and
    // as spawnPos in the message.
    f.factory->spawnIndexPos = 3;
    auto made = f.factory->CreateSelf(TowerTestField::kRangeTower, 2, 15, 2.0f);
    ASSERT_TRUE(made);
    NewTower& tower = TowerTestField::TowerOf(made);
    EXPECT_EQ(made->transform().parent(), f.selfPlaces[3].Get());
    // The position is relative to the place: place 3 stands at (1, -6, 0), so the tower ends up at
    // (1, -6, -0.2).
    EXPECT_EQ(made->transform().localPosition(), (platform::Vector3{0.0f, 0.0f, -0.2f}));
    EXPECT_FALSE(f.selfPlaces[3]->gameObject().GetComponent<platform::Collider>()->enabled())
        << "an occupied place opens no window";
    EXPECT_NE(made->GetComponent<TowerButton>(), nullptr);
    EXPECT_EQ(tower.assetID(), TowerTestField::kRangeTower);
    EXPECT_EQ(tower.towerGameLvl(), 2);
    EXPECT_EQ(tower.damage(), 15);
    EXPECT_EQ(tower.placeIndex(), 3);
    EXPECT_TRUE(tower.isMine());
    EXPECT_FALSE(tower.isBot());
    // No frame has run yet, so the attack state must already be entered inside CreateSelf.
    EXPECT_EQ(tower.CurrentState(), tower.GetState<TowerAttackState>());
    EXPECT_TRUE(Pausable(*f.controller, tower));
    EXPECT_TRUE(Listed(f.controller->Towers(BattleSide::Self), tower));
    ASSERT_EQ(f.spawnMessages.messages.size(), 1u);
    const auto& m = f.spawnMessages.messages[0];
    EXPECT_EQ(m.viewID, NewTower::ViewIdOf(made));
    // Two ids of 0 would also pass the comparison above; this rules out a tower announced without
    // a view id.
    EXPECT_NE(m.viewID, 0);
    EXPECT_EQ(std::tuple(m.towerAssetID, m.towerTemplateLvl, m.damage, m.speedAttack, m.spawnPos),
              std::tuple(TowerTestField::kRangeTower, 2, 15, 2.0f, 3));
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(selfSpawned, 1);

    f.engine.Destroy(made.Get());
    // Gives the destruction a frame to take effect before the pause list is read.
    f.Run(1.0 / 60.0);
    EXPECT_FALSE(Pausable(*f.controller, tower));
}

TEST(TowerFactory, ABotTowerIsListedAsTheOpponentsWithoutAnnouncementOrReport) {
    TowerTestField f;
    int spawned = 0;
    f.controller->SpawnEvent.Subscribe(&spawned, &spawned, [&spawned] { ++spawned; });
    auto made = f.factory->CreateBot(f.enemyPlaces[1].Get(), TowerTestField::kFieldTower, 1, 7, 1.0f);
    ASSERT_TRUE(made);
    NewTower& tower = TowerTestField::TowerOf(made);
    EXPECT_EQ(made->transform().parent(), f.enemyPlaces[1].Get());
    EXPECT_TRUE(tower.isBot());
    // Ownership and side are separate: this peer owns the bot's tower although it is listed under
    // Enemy.
    EXPECT_TRUE(tower.isMine());
    // Only a transform was passed in, so the factory has to find the index by looking the place
    // up.
    EXPECT_EQ(tower.placeIndex(), 1);
    EXPECT_EQ(made->GetComponent<TowerButton>(), nullptr);
    EXPECT_TRUE(Listed(f.controller->Towers(BattleSide::Enemy), tower));
    EXPECT_FALSE(Listed(f.controller->Towers(BattleSide::Self), tower));
    EXPECT_TRUE(Pausable(*f.controller, tower));
    EXPECT_TRUE(f.spawnMessages.messages.empty());
    EXPECT_EQ(spawned, 0);
}

TEST(TowerFactory, UnknownTowersLevelsOrPlacesBuildNothingAndSaySo) {
    TowerTestField f;
    struct Case {
        int asset, lvl, place;
    };
    // Each case has one bad value. The fixture knows kinds 0 and 1, levels 1 to 9 and places 0 to
    // 5, so 7 and -1 fail as kinds, 0 and 10 as levels, 6 and -1 as places.
    for (Case c :
         {Case{7, 1, 0}, Case{-1, 1, 0}, Case{0, 0, 0}, Case{0, 10, 0}, Case{0, 1, 6}, Case{0, 1, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.asset << " " << c.lvl << " " << c.place);
        // Counted anew for each case, because errors pile up in the fixture; the two failing calls
        // must add exactly one each.
        const size_t errors = f.Errors().size();
        f.factory->spawnIndexPos = c.place;
        EXPECT_FALSE(f.factory->CreateSelf(c.asset, c.lvl, 10, 1.0f));
        EXPECT_FALSE(f.factory->CreateEnemy(kMirrorView, c.asset, c.lvl, 10, 1.0f, c.place));
        EXPECT_EQ(f.Errors().size(), errors + 2);
    }
    EXPECT_FALSE(f.factory->CreateBot(nullptr, 0, 1, 10, 1.0f));
    EXPECT_TRUE(f.controller->Towers(BattleSide::Self).empty());
    EXPECT_TRUE(f.controller->Towers(BattleSide::Enemy).empty());
    EXPECT_TRUE(f.spawnMessages.messages.empty());
}

TEST(TowerFactory, AMirrorTakesTheOwnersViewAndShowsWhatTheOwnerReports) {
    TowerTestField f(BattleTestScene::InRoom{});
    auto made = f.factory->CreateEnemy(kMirrorView, TowerTestField::kRangeTower, 3, 99, 4.0f, 4);
    ASSERT_TRUE(made);
    NewTower& mirror = TowerTestField::TowerOf(made);
    EXPECT_EQ(made->transform().parent(), f.enemyPlaces[4].Get());
    EXPECT_EQ(NewTower::ViewIdOf(made), kMirrorView);
    // The 99 passed to CreateEnemy is not kept: a mirror reports no damage of its own.
    EXPECT_EQ(mirror.damage(), 0);
    EXPECT_FALSE(mirror.isMine());
    EXPECT_EQ(mirror.CurrentState(), nullptr);
    EXPECT_FALSE(Pausable(*f.controller, mirror));
    EXPECT_TRUE(Listed(f.controller->Towers(BattleSide::Enemy), mirror));
    mirror.Pause();
    EXPECT_EQ(mirror.CurrentState(), nullptr) << "a mirror has no states to switch";

    // On this peer the owner's targets are own units.
    DamageTargetStub& a = f.SelfDummy({-1.0f, 5.0f, 0.0f}, 100000, "a");
    DamageTargetStub& b = f.SelfDummy({1.0f, 5.0f, 0.0f}, 100000, "b");
    // The owner names targets by view id, and the mirror has to turn each id into the object on
    // this peer.
    const int32_t idA = NewTower::ViewIdOf(&a.gameObject()), idB = NewTower::ViewIdOf(&b.gameObject());
    auto deliver = [&](const char* method, std::vector<platform::RemoteArg> args) {
        return f.Stub().Views().Deliver({kMirrorView, method, std::move(args), 2});
    };
    ASSERT_TRUE(deliver(Names::RPCFindTarget, {idB}));
    ASSERT_EQ(mirror.targets().size(), 1u);
    EXPECT_EQ(mirror.targets()[0].Get(), &b.gameObject());
    ASSERT_TRUE(deliver(Names::RPCSpawnShell, {}));
    ASSERT_EQ(f.shellTimes.size(), 1u) << "the owner's shot is shown";
    // Lets the shell fly before the damage is read; the mirror at (3, 6) stands about 2.2 from b
    // at (1, 5).
    f.Run(1.0);
    EXPECT_TRUE(b.taken.empty()) << "and deals nothing here";
    ASSERT_TRUE(deliver(Names::RPCClearTarget, {}));
    EXPECT_TRUE(mirror.targets().empty());
    // RPCFindTarget accepts a list as well as the single id sent earlier, and keeps the order of
    // the ids.
    ASSERT_TRUE(deliver(Names::RPCFindTarget, {std::vector<int32_t>{idA, idB}}));
    EXPECT_EQ(mirror.targetID(), (std::vector<int32_t>{idA, idB}));
    EXPECT_EQ(mirror.targets().size(), 2u);

    // After a reconnect the targets are rebuilt from the ids.
    mirror.targets().clear();
    // Only the objects were cleared. The ids in targetID remain, and the rebuilt list follows
    // their order, a before b.
    mirror.ReconnectFindTarget();
    ASSERT_EQ(mirror.targets().size(), 2u);
    EXPECT_EQ(mirror.targets()[0].Get(), &a.gameObject());
    const size_t sent = f.Stub().sent.size();
    f.Kill(a);
    // The death of one target empties the whole list, even though b is still alive.
    EXPECT_TRUE(mirror.targets().empty());
    EXPECT_EQ(f.Stub().sent.size(), sent) << "a mirror tells the owner nothing";
}

TEST(TowerFactory, AFieldMirrorMarksTheUnitsTheOwnerNamed) {
    TowerTestField f(BattleTestScene::InRoom{});
    NewTower& mirror = TowerTestField::TowerOf(
        f.factory->CreateEnemy(kMirrorView, TowerTestField::kFieldTower, 1, 0, 1.0f, 0));
    UnitStats still;
    // A standing unit keeps its distance of 2 from place 0, well inside the tower's range of 4.
    still.speed = 0.0f;
    NewUnit& unit = f.Own({-5.0f, 4.0f, 0.0f}, still, "own");
    mirror.RPCFindTarget(std::vector<int32_t>{NewTower::ViewIdOf(&unit.gameObject())});
    // The targets have to be named first, since the shot marks the units the mirror holds at that
    // moment.
    mirror.RPCSpawnShell();
    Field* mark = unit.GetComponent<Field>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->haveFieldEffect);
}

TEST(TowerFactory, TheSpawnAnnouncementWaitsForTheOpponentsHeartbeat) {
    TowerTestField f(BattleTestScene::InRoom{});
    platform::GameObject& object = f.engine.CreateGameObject("RoomMessageIntercepter");
    object.AddComponent<platform::NetworkView>().RegisterAs(4);
    auto& messenger = object.AddComponent<RoomMessageIntercepter>();
    // The fixture's own factory writes to a recorder and sends nothing, so this test builds a
    // second one around the real messenger.
    TowerFactory::Collaborators c;
    c.selfSpawnTowerPositions = f.selfPlaces;
    c.enemySpawnTowerPositions = f.enemyPlaces;
    c.sendMessageSpawnTower = &messenger;
    c.battleController = f.controller;
    TowerFactory factory(f.engine, c);
    // Factory and messenger need each other: the factory takes the messenger when built, and the
    // messenger learns of the factory here.
    messenger.Initialize(nullptr, nullptr, &factory, f.controller);
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        DisconnectPlayerTrigger::SetConnecting(f.engine, connected);
        // Each round uses its own place, because the first tower still occupies place 0.
        factory.spawnIndexPos = connected ? 1 : 0;
        auto made = factory.CreateSelf(TowerTestField::kRangeTower, 1, 12, 2.0f);
        ASSERT_TRUE(made);
        const auto sent = f.SentCalls(Names::SpawnEnemyTower);
        // SentCalls counts everything sent so far, so a total of 1 in the second round also shows
        // that the first tower was not announced late.
        ASSERT_EQ(sent.size(), connected ? 1u : 0u);
        if (!connected) continue;
        EXPECT_EQ(sent[0].args,
                  (std::vector<platform::RemoteArg>{NewTower::ViewIdOf(made), int32_t{0}, int32_t{1},
                                                    int32_t{12}, 2.0f, int32_t{1}}));
    }
}

}  // namespace
}  // namespace varnhold::testing
