/*
 * Takes the local copy of an opponent's unit through creation, hits, death, rebuilding after a
 * reconnect and the calls its owner sends. The fixture puts a peer object into the stub room, lets
 * the factory turn it into a mirror, then reads the outcome from places that must agree: the
 * mirror, its shared record, the HP bar and the list of sent calls. Hits are worked out on this
 * side and reported, while targets, shots and the final removal come from the owner. GoogleTest
 * builds a fresh fixture for each test, so view 2001 can be reused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UnitSpawnScene.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/MobHpBar.h"
#include "platform/render/Camera.h"
#include "battle/entities/Shell.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace varnhold::testing {
namespace {

constexpr int32_t kMirrorId = 2001;

// The first player's peer with the opponent's "Knight" (defence 25 at every level) standing at view 2001.
class EnemyUnitTest : public ::testing::Test {
protected:
    // The factory has to exist before a test body runs, because Mirror and OwnUnitId go straight
    // through scene.factory.
    EnemyUnitTest() : scene({.battleType = BattleType::PvP, .localActor = 1}) { scene.MakeUnitFactory(); }

    platform::GameObject& PeerObject(const std::string& unit = "Knight") {
        platform::GameObject* object = scene.PeerUnitObject(unit, kMirrorId);
        object->transform().SetPosition({1, 3, 0});
        return *object;
    }
    // The order matters: CreateEnemy is handed a view id, not an object, so the peer object must
    // already be in the room. A test that has to prepare the object first calls PeerObject and the
    // factory itself, since this helper makes a new object.
    EnemyUnit& Mirror(const std::string& unit = "Knight", int lvl = 1) {
        PeerObject(unit);
        return *scene.factory->CreateEnemy(kMirrorId, unit, {}, lvl)->GetComponent<EnemyUnit>();
    }
    // An own unit the opponent's units can aim at.
    int32_t OwnUnitId() {
        auto unit = scene.factory->CreateSelf(scene.Unit("Militia"));
        return unit->GetComponent<platform::NetworkView>()->ViewID();
    }
    // The first argument of a report is the HP left after the hit, not the damage. Filtering by
    // view keeps reports about other units out, and at and std::get throw if the call has another
    // shape.
    std::vector<int32_t> ReportedHp() const {
        std::vector<int32_t> hp;
        for (const auto& call : scene.room->Sent("RpcGetDamage"))
            if (call.viewId == kMirrorId) hp.push_back(std::get<int32_t>(call.args.at(0)));
        return hp;
    }
    static platform::Slider& Bar(EnemyUnit& mirror) {
        return *mirror.GetComponent<UnitTemplateData>()->hpBar->slider;
    }
    bool Pausable(EnemyUnit& mirror) const {
        const auto& list = scene.controller->PausedObjects();
        return std::find(list.begin(), list.end(), &mirror) != list.end();
    }

    UnitSpawnScene scene;
};

TEST_F(EnemyUnitTest, AMirrorTakesTheOpponentsStatsAndTheEnemyLook) {
    platform::GameObject& object = PeerObject();
    // Switched on beforehand, so that the disabled state checked below is known to come from the
    // creation.
    object.GetComponent<platform::NavMeshObstacle>()->SetEnabled(true);
    EnemyUnit& mirror = *scene.factory->CreateEnemy(kMirrorId, "Knight", {}, 4)->GetComponent<EnemyUnit>();
    // The expected HP is computed from the same mob entry at the same level 4, so no HP number is
    // fixed in the test.
    const PlayerMobData stats(scene.Mob("Knight"), 4, 0);
    EXPECT_TRUE(mirror.isInitialize);
    EXPECT_EQ(mirror.HP, stats.HP);
    EXPECT_EQ(mirror.defense, 25);
    EXPECT_EQ(Bar(mirror).maxValue(), static_cast<float>(stats.HP));
    EXPECT_EQ(Bar(mirror).value(), static_cast<float>(stats.HP));
    EXPECT_FALSE(object.GetComponent<platform::NavMeshObstacle>()->enabled());
    const auto* look = object.GetComponent<UnitTemplateData>();
    EXPECT_EQ(look->mesh[0]->material, look->enemyMaterial);
    EXPECT_EQ(look->hpBar->fill->color, look->hpBar->enemyColor);
    // Addresses are compared: the mirror must point at the controller's own enemy list, as a copy
    // would miss later spawns and deaths.
    EXPECT_EQ(mirror.myUnitList(), &scene.controller->Units(BattleSide::Enemy));
    EXPECT_TRUE(Pausable(mirror));
}

TEST_F(EnemyUnitTest, HitsLoseHpAfterDefenceAndAreReportedToTheOwnerAtOnce) {
    EnemyUnit& mirror = Mirror();
    const int32_t start = mirror.HP;
    // Each loss is the damage less 25 percent with the fraction dropped: 10 gives 7.5 and costs 7,
    // 3 gives 2.25 and costs 2, 100 costs 75. Over the three hits the mirror ends 84 below its
    // start.
    const struct {
        int dmg;
        int lost;
    } hits[] = {{10, 7}, {3, 2}, {100, 75}};
    int32_t expected = start;
    std::vector<int32_t> reports;
    for (const auto& hit : hits) {
        mirror.GetDamage(hit.dmg);
        expected -= hit.lost;
        reports.push_back(expected);
        EXPECT_EQ(mirror.HP, expected) << hit.dmg;
        EXPECT_EQ(mirror.unitCash()->HP, expected) << hit.dmg;
        EXPECT_EQ(Bar(mirror).value(), static_cast<float>(expected)) << "the bar follows";
    }
    // Comparing the whole list demands one report for each hit, in order, with the running HP.
    EXPECT_EQ(ReportedHp(), reports);
    EXPECT_FALSE(mirror.death());
}

TEST_F(EnemyUnitTest, TheLethalHitMarksTheMirrorDeadAndLaterHitsAreIgnored) {
    EnemyUnit& mirror = Mirror();
    // The handle turns false once the object is destroyed, so it can still be tested when the
    // mirror reference is no longer valid.
    platform::Ref<platform::GameObject> object(&mirror.gameObject());
    int destroyed = 0;
    mirror.OnObjectDestroy().Subscribe(&destroyed, &destroyed, [&] { ++destroyed; });
    // Twice the HP is still lethal behind a defence of 25: about one and a half times the HP is
    // lost, which leaves a negative value.
    mirror.GetDamage(mirror.HP * 2);
    EXPECT_TRUE(mirror.death());
    EXPECT_LE(mirror.HP, 0);
    EXPECT_TRUE(scene.controller->Units(BattleSide::Enemy).empty());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{"Death"});

    const int32_t after = mirror.HP;
    mirror.GetDamage(10);
    EXPECT_EQ(mirror.HP, after);
    // The single report belongs to the lethal hit. A hit on a dead mirror is neither subtracted
    // nor sent.
    EXPECT_EQ(ReportedHp().size(), 1u);
    EXPECT_EQ(destroyed, 1);

    // The object waits for the owner, who removes its unit through the room.
    scene.engine.Step(1.0 / 60.0);
    ASSERT_TRUE(object);
    scene.room->Destroy(kMirrorId);
    scene.engine.Step(1.0 / 60.0);
    EXPECT_FALSE(object);
    EXPECT_TRUE(scene.controller->PausedObjects().empty());
}

TEST_F(EnemyUnitTest, RebuiltFromItsRecordTheMirrorKeepsItsHpAndStandsPaused) {
    platform::GameObject& object = PeerObject();
    auto& anim = object.GetComponent<platform::AnimatorBehaviour>()->animator();
    // Both flags are raised as if the unit had been caught in the middle of an action; the rebuild
    // has to clear them.
    anim.SetBool("Move", true);
    anim.SetBool("Attack", true);
    auto record = std::make_shared<UnitCash>();
    record->HP = 40;
    record->MaxHP = 300;
    record->defence = 25;
    // The record must be stored before the rebuild, because ReconnectEnemy receives nothing but
    // the view id.
    scene.controller->KeepUnitCash(BattleSide::Enemy, kMirrorId, record);

    platform::Ref<platform::GameObject> rebuilt = scene.factory->ReconnectEnemy(kMirrorId);
    ASSERT_EQ(rebuilt.Get(), &object);
    auto& mirror = *object.GetComponent<EnemyUnit>();
    // Equal shared pointers mean the mirror adopts the stored record itself, so later hits keep
    // changing what the controller holds.
    EXPECT_EQ(mirror.unitCash(), record);
    EXPECT_EQ(mirror.HP, 40);
    EXPECT_EQ(Bar(mirror).maxValue(), 300.0f);
    EXPECT_EQ(Bar(mirror).value(), 40.0f);
    EXPECT_FALSE(anim.GetBool("Move") || anim.GetBool("Attack"));
    EXPECT_EQ(object.transform().parent(), scene.enemyStorage);
    EXPECT_EQ(scene.controller->Units(BattleSide::Enemy).size(), 1u);
    EXPECT_TRUE(scene.room->Sent("GetInitializeData").empty());
    mirror.GetDamage(10);
    // The defence of 25 comes from the record too: 10 costs 7, and 40 becomes 33.
    EXPECT_EQ(mirror.HP, 33);
}

TEST_F(EnemyUnitTest, RebuiltWithoutARecordTheMirrorAsksTheOwnerAndIgnoresHitsUntilTheAnswer) {
    const int32_t targetId = OwnUnitId();
    platform::GameObject& object = PeerObject();
    ASSERT_TRUE(scene.factory->ExeptionReconnectEnemy(kMirrorId));
    auto& mirror = *object.GetComponent<EnemyUnit>();
    const auto asked = scene.room->Sent("GetInitializeData");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].viewId, kMirrorId);
    EXPECT_TRUE(asked[0].args.empty());

    mirror.GetDamage(10);
    EXPECT_EQ(mirror.unitCash(), nullptr);
    EXPECT_TRUE(ReportedHp().empty()) << "no HP to report before the answer";
    EXPECT_FALSE(mirror.death());

    // The answer carries HP, defence and the target's view id, in that order. Its one HP value
    // fills both the current and the maximum HP of the new record.
    ASSERT_TRUE(scene.room->Deliver(kMirrorId, "SetInitializeData", {int32_t{120}, int32_t{25}, targetId}));
    // Asserted first because at() on the next line throws for a missing id.
    ASSERT_EQ(scene.controller->UnitCashOf(BattleSide::Enemy).count(kMirrorId), 1u);
    const UnitCash& record = *scene.controller->UnitCashOf(BattleSide::Enemy).at(kMirrorId);
    EXPECT_EQ(mirror.unitCash().get(), &record);
    EXPECT_EQ(record.HP, 120);
    EXPECT_EQ(record.MaxHP, 120);
    EXPECT_EQ(record.defence, 25);
    EXPECT_EQ(mirror.target.Get(), scene.ObjectOfView(targetId));
    EXPECT_EQ(Bar(mirror).maxValue(), 120.0f);
    EXPECT_EQ(Bar(mirror).value(), 120.0f);

    mirror.GetDamage(10);
    EXPECT_EQ(mirror.HP, 113);
    // The hit before the answer left no trace: the only report is 120 less 7.
    EXPECT_EQ(ReportedHp(), std::vector<int32_t>{113});
}

TEST_F(EnemyUnitTest, TheOwnersTargetAndShotsAreShownWithoutDamage) {
    const int32_t targetId = OwnUnitId();
    EnemyUnit& mirror = Mirror("Archer");
    ASSERT_TRUE(scene.room->Deliver(kMirrorId, "RPCFindTarget", {targetId}));
    platform::GameObject* target = scene.ObjectOfView(targetId);
    EXPECT_EQ(mirror.target.Get(), target);

    // The attack call has no arguments, so the shot takes its target from the RPCFindTarget
    // delivered before it.
    ASSERT_TRUE(scene.room->Deliver(kMirrorId, "RPCAttack", {}));
    Shell* shot = scene.engine.FindObjectOfType<Shell>();
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->isMine);
    EXPECT_EQ(shot->dmg, 0);
    EXPECT_EQ(shot->target.Get(), target);
    EXPECT_EQ(shot->startPos, mirror.transform().position()) << "from the mirror itself, not its shell point";

    // The mirror had a valid target until now, so an empty one shows that an unknown id clears the
    // old target instead of leaving it in place.
    ASSERT_TRUE(scene.room->Deliver(kMirrorId, "RPCFindTarget", {int32_t{4242}}));
    EXPECT_FALSE(mirror.target) << "an unknown view is no target";
}

TEST_F(EnemyUnitTest, TheHpBarFacesTheCameraWhileAWindowDrawsItAndFollowsTheHp) {
    platform::Camera& camera = *scene.MakeMainCamera({0, 10, -10}).GetComponent<platform::Camera>();
    EnemyUnit& mirror = Mirror();
    MobHpBar& bar = *mirror.GetComponent<UnitTemplateData>()->hpBar;
    const platform::Quaternion unwatched = bar.transform().rotation();
    scene.engine.Step(1.0 / 60.0);
    EXPECT_EQ(bar.transform().rotation(), unwatched) << "nobody draws the camera: the bar is left as it is";
    camera.watched = true;
    scene.engine.Step(1.0 / 60.0);
    const platform::Vector3 toCamera =
        (platform::Vector3{0, 10, -10} - bar.transform().position()).normalized();
    // Both vectors have length 1, so a dot product of 1 means that the bar's forward axis points
    // at the camera.
    EXPECT_NEAR(platform::Vector3::Dot(bar.transform().forward(), toCamera), 1.0f, 1e-4f);
    bar.ChangetHP(17);
    EXPECT_EQ(bar.slider->value(), 17.0f);
    // Initialize sets the maximum and the value together, so the 17 from the line before is
    // replaced as well.
    bar.Initialize(50);
    EXPECT_EQ(bar.slider->maxValue(), 50.0f);
    EXPECT_EQ(bar.slider->value(), 50.0f);
}

}  // namespace
}  // namespace varnhold::testing
