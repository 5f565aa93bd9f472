/*
 * Checks how the unit factory turns unit data into battle objects, and what it refuses. The cases
 * go through own units, bot units, mirrors of a peer's units and own units that come back after a
 * reconnect. A case builds a scene with a battle type and options, makes the factory on it,
 * scripts random numbers where the position matters, then reads the new object, the controller's
 * unit lists and records, and the announcements caught by the recording sender. Own units and
 * mirrors are tied to their records by view id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UnitSpawnScene.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/UnitPauseState.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using platform::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Turned to look at (0, 0, 8) with the field's up (-z) as up.
void ExpectFacesTheField(const platform::Transform& t) {
    ExpectNear(t.forward(), (Vector3{0, 0, 8} - t.position()).normalized(), "forward");
    // The forward check alone would accept any roll about the view direction; the sign of up's z
    // rules out a unit standing upside down.
    EXPECT_LT(t.up().z, 0.0f);
}

// The unit must be live and carry a NetworkView, since the result is dereferenced unchecked.
int32_t ViewId(const platform::Ref<platform::GameObject>& unit) {
    return unit->GetComponent<platform::NetworkView>()->ViewID();
}

// The callback holds the counter by reference, so the counter must stay alive as long as the event
// can be raised. Its address is also what the subscription is registered with.
void CountSpawnEvents(UnitSpawnScene& scene, int& counter) {
    scene.controller->SpawnEvent.Subscribe(&counter, &counter, [&counter] { ++counter; });
}

TEST(UnitFactoryTest, CreateSelfInABotBattlePlacesRecordsAndReportsTheUnit) {
    for (BattleType type : {BattleType::PvE, BattleType::Tutorial}) {
        UnitSpawnScene scene({.battleType = type});
        // Moves the parent off the origin so that local and world positions differ: local (1.5,
        // -4, 0) plus (1, 2, 0) gives the world position (2.5, -2, 0) expected in the record.
        scene.selfStorage->SetPosition({1, 2, 0});
        UnitFactory& factory = scene.MakeUnitFactory();
        int spawnEvents = 0;
        CountSpawnEvents(scene, spawnEvents);
        int tutorialSpawns = 0;
        factory.selfUnitSpawn.Subscribe(&tutorialSpawns, &tutorialSpawns, [&] { ++tutorialSpawns; });
        // The scripted number becomes the unit's x, which makes the otherwise random place exact.
        scene.engine.random().ScriptFloats({1.5f});

        auto data = scene.Unit("Militia", 2);
        platform::Ref<platform::GameObject> unit = factory.CreateSelf(data);
        ASSERT_TRUE(unit);
        platform::Transform& t = unit->transform();
        EXPECT_EQ(t.parent(), scene.selfStorage);
        ExpectNear(t.localPosition(), {1.5f, -4, 0}, "local position");
        ExpectNear(t.localScale(), {0.9f, 0.9f, 0.9f}, "scale");
        ExpectFacesTheField(t);

        // No view id of its own outside a room: the record sits under the template's id.
        ASSERT_EQ(scene.controller->UnitCashOf(BattleSide::Self).count(0), 1u);
        const UnitCash& record = *scene.controller->UnitCashOf(BattleSide::Self).at(0);
        ExpectNear(record.position, {2.5f, -2, 0}, "recorded world position");
        EXPECT_EQ(record.rotation, t.rotation());
        EXPECT_EQ(record.unitData, data);
        EXPECT_EQ(record.HP, data->HP);

        auto* newUnit = unit->GetComponent<NewUnit>();
        ASSERT_NE(newUnit, nullptr);
        EXPECT_TRUE(newUnit->isInitialize());
        EXPECT_FALSE(newUnit->isBot());
        // The unit and the controller hold the same record, so a change made through one is seen
        // by the other.
        EXPECT_EQ(newUnit->unitCash().get(), &record);
        ASSERT_EQ(scene.controller->Units(BattleSide::Self).size(), 1u);
        EXPECT_EQ(scene.controller->Units(BattleSide::Self)[0], unit);
        EXPECT_EQ(spawnEvents, 1);
        // selfUnitSpawn is raised in the tutorial run alone, whereas SpawnEvent came in both runs.
        EXPECT_EQ(tutorialSpawns, type == BattleType::Tutorial ? 1 : 0);
        EXPECT_TRUE(scene.sender.spawns.empty());
    }
}

TEST(UnitFactoryTest, CreateSelfOnlineSpawnsAtThePlayersEndAndAnnouncesTheUnit) {
    // The two players sit at opposite ends: actor 1 spawns at y -4, actor 2 at y 4, both under
    // their own selfStorage.
    const struct {
        int32_t actor;
        float y;
    } cases[] = {{1, -4.0f}, {2, 4.0f}};
    for (const auto& c : cases) {
        UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = c.actor});
        UnitFactory& factory = scene.MakeUnitFactory();
        int spawnEvents = 0;
        CountSpawnEvents(scene, spawnEvents);
        scene.engine.random().ScriptFloats({-2.0f});

        auto data = scene.Unit("Archer", 3);
        platform::Ref<platform::GameObject> unit = factory.CreateSelf(data);
        ASSERT_TRUE(unit) << c.actor;
        const int32_t id = ViewId(unit);
        EXPECT_EQ(id / platform::RoomView::kIdsPerActor, c.actor) << "a view id of the player's own range";
        EXPECT_EQ(scene.ObjectOfView(id), unit.Get());
        EXPECT_EQ(unit->transform().parent(), scene.selfStorage);
        ExpectNear(unit->transform().localPosition(), {-2.0f, c.y, 0}, "local position");
        ExpectFacesTheField(unit->transform());
        EXPECT_EQ(scene.controller->UnitCashOf(BattleSide::Self).count(id), 1u);

        ASSERT_EQ(scene.sender.spawns.size(), 1u) << c.actor;
        const SpawnUnitRecorder::Spawn& spawn = scene.sender.spawns[0];
        EXPECT_EQ(spawn.viewID, id);
        EXPECT_EQ(spawn.unitName, "Archer");
        ExpectNear(spawn.spawnPosition, {-2.0f, c.y, 0}, "announced position");
        EXPECT_EQ(spawn.lvl, 3);
        EXPECT_EQ(spawnEvents, 1);
    }
}

TEST(UnitFactoryTest, CreateBotMakesAnEnemyLookingBotUnitWithItsOwnView) {
    UnitSpawnScene scene;
    UnitFactory& factory = scene.MakeUnitFactory();
    int spawnEvents = 0;
    CountSpawnEvents(scene, spawnEvents);
    // Two numbers are scripted and the second becomes x, so a bot draws one number before its
    // position. Changing the number of draws would shift the expected place.
    scene.engine.random().ScriptFloats({1.0f, -0.5f});

    platform::Ref<platform::GameObject> unit = factory.CreateBot(scene.Unit("Militia"));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->transform().parent(), scene.enemyStorage);
    ExpectNear(unit->transform().localPosition(), {-0.5f, 4, 0}, "local position");
    ExpectNear(unit->transform().localScale(), {0.9f, 0.9f, 0.9f}, "scale");
    ExpectFacesTheField(unit->transform());
    const int32_t id = ViewId(unit);
    // Unlike an own unit in a bot battle, which stays at id 0, a bot unit gets a view id.
    EXPECT_NE(id, 0);
    EXPECT_EQ(scene.ObjectOfView(id), unit.Get());
    auto* newUnit = unit->GetComponent<NewUnit>();
    ASSERT_NE(newUnit, nullptr);
    EXPECT_TRUE(newUnit->isBot());
    const auto* look = unit->GetComponent<UnitTemplateData>();
    EXPECT_EQ(look->mesh[0]->material, look->enemyMaterial);
    ASSERT_EQ(scene.controller->Units(BattleSide::Enemy).size(), 1u);
    EXPECT_EQ(scene.controller->Units(BattleSide::Enemy)[0], unit);
    EXPECT_TRUE(scene.controller->Units(BattleSide::Self).empty());
    EXPECT_TRUE(scene.controller->UnitCashOf(BattleSide::Self).empty());
    // SpawnEvent belongs to own units, so a bot leaves the counter at zero.
    EXPECT_EQ(spawnEvents, 0);
}

// Level 3 gives 0.03 + 1.02 = 1.05, so a damage of 20 becomes 21. Level 0 still gives 1.02. The
// float arithmetic and nearbyint, which by default rounds halves to even, decide borderline
// results, so a change here can shift an expected value by one.
int32_t Boosted(int32_t damage, int lvl) {
    const float a = static_cast<float>(lvl) * 0.01f + 1.02f;
    return static_cast<int32_t>(std::nearbyint(a * static_cast<float>(damage)));
}

TEST(UnitFactoryTest, TheBaseSkillStrengthensBothSidesInABotBattleAndShowsTheIconAtOnce) {
    UnitSpawnScene scene({.skillBuyed = true, .skillLvl = 3});
    UnitFactory& factory = scene.MakeUnitFactory();
    EXPECT_TRUE(factory.selfSkillBuyed);
    EXPECT_EQ(factory.selfSkillLvl, 3);
    EXPECT_TRUE(scene.enemySkillImage->enabled());
    auto own = scene.Unit("Militia");
    auto bot = scene.Unit("Knight");
    EXPECT_EQ(factory.CreateSelf(own)->GetComponent<NewUnit>()->damage(), Boosted(own->Damage, 3));
    EXPECT_EQ(factory.CreateBot(bot)->GetComponent<NewUnit>()->damage(), Boosted(bot->Damage, 3));
    EXPECT_TRUE(scene.sender.skills.empty());

    // The counterpart without the skill: no icon, and the damage is the plain value, not the 1.02
    // of level 0.
    UnitSpawnScene plain;
    UnitFactory& plainFactory = plain.MakeUnitFactory();
    EXPECT_FALSE(plain.enemySkillImage->enabled());
    auto unit = plain.Unit("Militia");
    EXPECT_EQ(plainFactory.CreateSelf(unit)->GetComponent<NewUnit>()->damage(), unit->Damage);
}

TEST(UnitFactoryTest, OnlineTheSkillIsAnnouncedOnceWhenTheOpponentConnects) {
    UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = 1, .skillBuyed = true, .skillLvl = 3});
    UnitFactory& factory = scene.MakeUnitFactory();
    EXPECT_FALSE(scene.enemySkillImage->enabled()) << "the opponent's skill is its own to report";
    scene.Account().GetCurrentBase()->skillLvl = 4;  // the level is read again when the opponent comes
    scene.onEnemyConnect.Raise();
    scene.onEnemyConnect.Raise();
    // The event was raised twice, yet the list holds one entry, and it is 4 rather than the 3
    // known when the factory was made.
    EXPECT_EQ(scene.sender.skills, std::vector<int32_t>{4});
    EXPECT_EQ(factory.selfSkillLvl, 4);

    // One call sets the flag, the level and the icon; own and enemy skill are kept in separate
    // fields.
    factory.EnemySkillInitialize(5);
    EXPECT_TRUE(scene.enemySkillImage->enabled());
    EXPECT_TRUE(factory.enemySkillBuyed);
    EXPECT_EQ(factory.enemySkillLvl, 5);
}

TEST(UnitFactoryTest, AUnitWhoseTemplateIsMissingIsNotMade) {
    UnitSpawnScene scene;
    UnitFactory& factory = scene.MakeUnitFactory();
    // A copy, so that clearing the template does not reach the scene's own Militia, which is read
    // again below.
    auto mob = std::make_shared<MobData>(*scene.Mob("Militia"));
    mob->unitMainSettings.unitTemplate = nullptr;
    EXPECT_FALSE(factory.CreateSelf(std::make_shared<PlayerMobData>(mob, 1, 0)));
    auto model = std::make_shared<UnitModel>(*scene.Mob("Militia")->UnitTemplate());
    // The second way to fail: a template exists, but its changed name is not known to the scene.
    model->name = "Unregistered";
    mob->unitMainSettings.unitTemplate = model;
    EXPECT_FALSE(factory.CreateBot(std::make_shared<PlayerMobData>(mob, 1, 0)));
    EXPECT_TRUE(scene.controller->Units(BattleSide::Self).empty() &&
                scene.controller->Units(BattleSide::Enemy).empty());
    // Errors come in call order, so index 0 belongs to CreateSelf and index 1 to CreateBot.
    const auto errors = scene.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no template"), std::string::npos);
    EXPECT_NE(errors[1].find("Unregistered"), std::string::npos);
}

TEST(UnitFactoryTest, UnitDataIsFoundByNameOrId) {
    UnitSpawnScene scene;
    UnitFactory& factory = scene.MakeUnitFactory();
    EXPECT_EQ(factory.GetUnitData("Archer"), scene.Mob("Archer"));
    EXPECT_EQ(factory.GetUnitData(2), scene.Mob("Knight"));
    EXPECT_EQ(factory.GetUnitData("Grunt"), nullptr) << "another base's unit";
    EXPECT_EQ(factory.GetUnitData(7), nullptr);
}

TEST(UnitFactoryTest, CreateEnemyTurnsThePeersObjectIntoAMirror) {
    UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = 1});
    UnitFactory& factory = scene.MakeUnitFactory();
    // The peer's object must exist first: CreateEnemy finds it by view id and does not create one.
    platform::GameObject* object = scene.PeerUnitObject("Archer", 2001);
    ASSERT_NE(object, nullptr);
    object->transform().SetPosition({0.5f, 4, 0});

    platform::Ref<platform::GameObject> mirror = factory.CreateEnemy(2001, "Archer", {9, 9, 9}, 3);
    ASSERT_EQ(mirror.Get(), object);
    EXPECT_EQ(object->transform().parent(), scene.enemyStorage);
    ExpectNear(object->transform().position(), {0.5f, 4, 0}, "the owner's position, not the reported one");
    ExpectNear(object->transform().localScale(), {0.9f, 0.9f, 0.9f}, "scale");
    // The stats are worked out locally from the reported name and level, not sent along.
    const PlayerMobData stats(scene.Mob("Archer"), 3, 0);
    ASSERT_EQ(scene.controller->UnitCashOf(BattleSide::Enemy).count(2001), 1u);
    const UnitCash& record = *scene.controller->UnitCashOf(BattleSide::Enemy).at(2001);
    EXPECT_EQ(record.HP, stats.HP);
    EXPECT_EQ(record.MaxHP, stats.HP);
    EXPECT_EQ(record.defence, stats.Defence);
    auto* enemy = object->GetComponent<EnemyUnit>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->unitCash().get(), &record);
    ASSERT_EQ(scene.controller->Units(BattleSide::Enemy).size(), 1u);
    EXPECT_EQ(scene.controller->Units(BattleSide::Enemy)[0], mirror);
    // A mirror carries EnemyUnit in place of NewUnit, so the own-unit logic does not run on it.
    EXPECT_EQ(object->GetComponent<NewUnit>(), nullptr);
}

TEST(UnitFactoryTest, CreateEnemyRefusesUnknownUnitsForeignViewsAndRepeats) {
    UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = 1});
    UnitFactory& factory = scene.MakeUnitFactory();
    platform::GameObject* object = scene.PeerUnitObject("Archer", 2001);
    // The object with view 2001 exists, so the unknown name alone causes the refusal, and the
    // object must be left untouched.
    EXPECT_FALSE(factory.CreateEnemy(2001, "Dragon", {}, 1));
    EXPECT_EQ(object->GetComponent<EnemyUnit>(), nullptr);
    EXPECT_FALSE(factory.CreateEnemy(2999, "Archer", {}, 1));
    // The opponent cannot turn one of our own units into its mirror.
    platform::Ref<platform::GameObject> own = factory.CreateSelf(scene.Unit("Militia"));
    EXPECT_FALSE(factory.CreateEnemy(ViewId(own), "Militia", {}, 1));
    EXPECT_EQ(own->GetComponent<EnemyUnit>(), nullptr);
    EXPECT_TRUE(scene.controller->Units(BattleSide::Enemy).empty());
    EXPECT_TRUE(scene.controller->UnitCashOf(BattleSide::Enemy).empty());
    // A repeated announcement leaves the mirror as it is.
    ASSERT_TRUE(factory.CreateEnemy(2001, "Archer", {}, 1));
    EXPECT_FALSE(factory.CreateEnemy(2001, "Archer", {}, 5));
    EXPECT_EQ(object->GetComponents<EnemyUnit>().size(), 1u);
    EXPECT_EQ(scene.controller->Units(BattleSide::Enemy).size(), 1u);

    const auto errors = scene.Errors();
    // Four refusals, four errors: the CreateSelf and the first CreateEnemy of 2001 that succeed
    // log nothing.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Dragon"), std::string::npos);
    EXPECT_NE(errors[1].find("2999"), std::string::npos);
    EXPECT_NE(errors[2].find("one of ours"), std::string::npos);
    EXPECT_NE(errors[3].find("already a mirror"), std::string::npos);
}

// The room service builds the own unit's object again under its old view id when the player returns.
struct Returned {
    platform::GameObject* object;
    std::shared_ptr<UnitCash> record;
};
// The record is kept before the caller reconnects, because ReconnectSelf looks it up by id.
// Position and rotation differ from those of a fresh spawn, so a restored pose cannot be mistaken
// for a new one; hp 0 stands for a unit that died meanwhile.
Returned ReturnWithRecord(UnitSpawnScene& scene, int32_t id, int32_t hp) {
    Returned r{scene.PeerUnitObject("Militia", id), std::make_shared<UnitCash>()};
    r.record->position = {1, -3, 0};
    r.record->rotation = platform::Quaternion::Euler(0, 0, 30);
    r.record->scale = {0.9f, 0.9f, 0.9f};
    r.record->unitData = scene.Unit("Militia", 2);
    r.record->HP = hp;
    scene.controller->KeepUnitCash(BattleSide::Self, id, r.record);
    return r;
}

TEST(UnitFactoryTest, ReconnectSelfRestoresPoseAndHpAndLeavesTheUnitPaused) {
    UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = 1, .skillBuyed = true, .skillLvl = 0});
    UnitFactory& factory = scene.MakeUnitFactory();
    Returned r = ReturnWithRecord(scene, 1005, 50);

    platform::Ref<platform::GameObject> unit = factory.ReconnectSelf(1005);
    ASSERT_EQ(unit.Get(), r.object);
    EXPECT_EQ(unit->transform().parent(), scene.selfStorage);
    ExpectNear(unit->transform().position(), {1, -3, 0}, "position");
    EXPECT_LT(platform::Quaternion::Angle(unit->transform().rotation(), r.record->rotation), 0.01f);
    auto* newUnit = unit->GetComponent<NewUnit>();
    EXPECT_EQ(newUnit->HP(), 50);
    EXPECT_NE(dynamic_cast<UnitPauseState*>(newUnit->CurrentState()), nullptr);
    // Bought at level 0 still counts: the factor is 1.02, so a reconnected unit gets its boost
    // again.
    EXPECT_EQ(newUnit->damage(), Boosted(r.record->unitData->Damage, 0));
    ASSERT_EQ(scene.controller->Units(BattleSide::Self).size(), 1u);
    EXPECT_EQ(scene.controller->Units(BattleSide::Self)[0], unit);
}

TEST(UnitFactoryTest, ReconnectSelfOfAUnitThatDiedMeanwhileRemovesIt) {
    UnitSpawnScene scene({.battleType = BattleType::PvP, .localActor = 1});
    UnitFactory& factory = scene.MakeUnitFactory();
    Returned r = ReturnWithRecord(scene, 1006, 0);
    // A Ref can be tested after the object is gone, which the raw pointer in r cannot.
    platform::Ref<platform::GameObject> handle(r.object);
    EXPECT_FALSE(factory.ReconnectSelf(1006));
    EXPECT_TRUE(scene.controller->Units(BattleSide::Self).empty());
    // The object goes away by the next frame, so one is stepped before the handle is checked.
    scene.engine.Step(1.0 / 60.0);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(factory.ReconnectSelf(1007)) << "no object carries that view";
}

}  // namespace
}  // namespace varnhold::testing
