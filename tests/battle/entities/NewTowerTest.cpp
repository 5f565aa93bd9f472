/*
 * Runs towers on a test field and checks which units they pick, when they fire and what they tell
 * the other peer. Each test places towers and dummies, lets the clock run for a chosen time, then
 * reads the targets, the times of the shells and the calls sent. Two rhythms meet here: the search
 * for a target can run every frame, while shots and field hits come once per attack period. That
 * period counts from the tower's creation and starts afresh after a target's death or a resume, so
 * the lengths of the runs are part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TowerTestField.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/Field.h"
#include "battle/entities/IEffect.h"
#include "battle/entities/Poison.h"
#include "battle/entities/TowerAttackState.h"
#include "battle/entities/TowerPauseState.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;
// Timing checks allow one and a half of these, 25 ms, because events can only fall on a frame.
constexpr float kFrame = 1.0f / 60.0f;

// A place's tower stands 0.2 above it (the field's up is -z).
platform::Vector3 Ahead(int place, float dy, float x = 0.0f) {
    // Places are 2 apart and start at x = -5, so place 2 is at x = -1; dy counts up the field from
    // the place.
    return {-5.0f + 2.0f * static_cast<float>(place) + x, -TowerTestField::kPlaceY + dy, 0.0f};
}

// The cosine of the angle between the turret's forward direction and the line to the target: 1 is
// dead on, and 0.99 is about 8 degrees off.
float Alignment(const NewTower& tower, const platform::GameObject& target) {
    const platform::Transform& turret = tower.rotateElement->transform();
    return platform::Vector3::Dot(turret.forward(),
                                  (target.transform().position() - turret.position()).normalized());
}

TEST(NewTowerRange, HoldsTheNearestUnitOutOfRangeTurnsToItAndFiresAtTheNextTickOnceItIsInRange) {
    TowerTestField f;
    NewTower& tower = f.OwnTower(TowerTestField::kRangeTower);
    const float built = f.Now();
    // attackSpeed is the period in seconds and defaultAttackSpeed the shots per second: 1 / 2.0 =
    // 0.5.
    EXPECT_FLOAT_EQ(tower.attackSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(tower.defaultAttackSpeed(), 2.0f);
    DamageTargetStub& far = f.EnemyDummy(Ahead(0, 8.0f), 100000, "far");
    f.EnemyDummy(Ahead(0, 9.0f), 100000, "farther");
    // Ticks at 0.5 s and 1.0 s pass in this time, so the missing shot is due to the distance and
    // not to a lack of ticks.
    f.Run(1.3);
    ASSERT_EQ(tower.targets().size(), 1u);
    EXPECT_EQ(tower.targets()[0].Get(), &far.gameObject());
    EXPECT_GT(Alignment(tower, far.gameObject()), 0.99f) << "the turret faces the held target";
    EXPECT_TRUE(f.shellTimes.empty()) << "no shot out of range";

    far.transform().SetPosition(Ahead(0, 3.0f));
    const float cameIn = f.Now();
    // Runs from 1.3 s to 1.9 s, which holds the tick at 1.5 s but not the one at 2.0 s.
    f.Run(0.6);
    ASSERT_EQ(f.shellTimes.size(), 1u);
    // Ticks fall every 0.5 s from the tower's creation: the first one after the unit came in range.
    const float tick = built + 0.5f * std::ceil((cameIn - built) / 0.5f);
    // With the unit in range 1.3 s after building, 1.3 / 0.5 = 2.6 rounds up to 3, which puts the
    // shot at 1.5 s.
    EXPECT_NEAR(f.shellTimes[0], tick, 1.5f * kFrame);
    EXPECT_GT(f.shellTimes[0], cameIn);
}

TEST(NewTowerRange, OfEquallyNearUnitsTheEarlierInTheListIsTaken) {
    // Both orders are tried, so a preference for one side of the field could not pass as list
    // order.
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst);
        TowerTestField f;
        NewTower& tower = f.OwnTower(TowerTestField::kRangeTower, 2);
        const platform::Vector3 left = Ahead(2, 2.0f, -1.0f), right = Ahead(2, 2.0f, 1.0f);
        DamageTargetStub& first = f.EnemyDummy(leftFirst ? left : right, 100000, "first");
        f.EnemyDummy(leftFirst ? right : left, 100000, "second");
        f.Run(0.1);
        ASSERT_EQ(tower.targets().size(), 1u);
        EXPECT_EQ(tower.targets()[0].Get(), &first.gameObject());
    }
}

TEST(NewTowerRange, ShootsEveryPeriodAndWaitsAFullPeriodAfterADeathOrAResume) {
    // Needs a room, since the calls to the other peer are counted below.
    TowerTestField f(BattleTestScene::InRoom{});
    NewTower& tower = f.OwnTower(TowerTestField::kRangeTower);
    DamageTargetStub& a = f.EnemyDummy(Ahead(0, 2.0f), 100000, "a");
    DamageTargetStub& b = f.EnemyDummy(Ahead(0, 3.0f), 100000, "b");
    // Holds the ticks at 0.5, 1.0, 1.5 and 2.0 s.
    f.Run(2.1);
    ASSERT_EQ(f.shellTimes.size(), 4u);
    for (size_t i = 1; i < f.shellTimes.size(); ++i)
        EXPECT_NEAR(f.shellTimes[i] - f.shellTimes[i - 1], 0.5f, 1e-3f);
    EXPECT_EQ(f.SentCalls(Names::RPCSpawnShell).size(), 4u);

    f.Run(0.2);  // between two ticks
    // The death comes at about 2.3 s. On the old rhythm the next shot would fall at 2.5 s; the
    // restarted period puts it at 2.8 s.
    f.Kill(a);
    const float died = f.Now();
    // Read without running the clock: the death itself clears the target and does not wait for the
    // next search.
    EXPECT_TRUE(tower.targets().empty());
    EXPECT_EQ(f.SentCalls(Names::RPCClearTarget).size(), 1u);
    f.shellTimes.clear();
    // A second shot would be due right at the end of this run, so only the first is checked.
    f.Run(1.0);
    ASSERT_FALSE(f.shellTimes.empty());
    EXPECT_NEAR(f.shellTimes[0], died + 0.5f, 1.5f * kFrame) << "one full period after the death";
    ASSERT_EQ(tower.targets().size(), 1u);
    EXPECT_EQ(tower.targets()[0].Get(), &b.gameObject());

    tower.Pause();
    EXPECT_EQ(tower.CurrentState(), tower.GetState<TowerPauseState>());
    f.shellTimes.clear();
    // Longer than two periods, so a tower that went on ticking would have fired.
    f.Run(1.2);
    EXPECT_TRUE(f.shellTimes.empty()) << "a paused tower does not shoot";
    EXPECT_EQ(tower.targets().size(), 1u) << "and keeps its target";
    tower.UnPause();
    const float resumed = f.Now();
    // Covers one period after the resume but not two, hence exactly one shot.
    f.Run(0.7);
    ASSERT_EQ(f.shellTimes.size(), 1u);
    EXPECT_NEAR(f.shellTimes[0], resumed + 0.5f, 1.5f * kFrame);
}

TEST(NewTowerRange, EachSearchNamesTheTargetToTheMirrorAndADeathIsWatchedOnce) {
    TowerTestField f(BattleTestScene::InRoom{});
    NewTower& tower = f.OwnTower(TowerTestField::kRangeTower);
    DamageTargetStub& far = f.EnemyDummy(Ahead(0, 8.0f), 100000, "far");
    f.Run(0.5);
    const auto found = f.SentCalls(Names::RPCFindTarget);
    ASSERT_GT(found.size(), 10u) << "out of reach, the search runs every frame";
    EXPECT_EQ(std::get<int32_t>(found.back().args.at(0)), NewTower::ViewIdOf(&far.gameObject()));
    // The repeated searches found the same unit many times yet left a single subscription. With
    // more, one death would be handled several times.
    EXPECT_EQ(far.onObjectDestroy.Count(), 1u);
    f.Kill(far);
    EXPECT_EQ(f.SentCalls(Names::RPCClearTarget).size(), 1u);
    EXPECT_TRUE(tower.targets().empty());
}

TEST(NewTowerRange, ABotTowerTargetsThePlayersUnitsAndTheOwnTowersTheBots) {
    TowerTestField f;
    NewTower& own = f.OwnTower(TowerTestField::kRangeTower, 0);
    NewTower& bot = f.BotTower(TowerTestField::kRangeTower, 0);
    EXPECT_TRUE(bot.isBot());
    // The two dummies stand on opposite sides, and each tower has to pick from the list of the
    // side it fights.
    DamageTargetStub& ally = f.SelfDummy({-5.0f, 5.0f, 0.0f}, 100000, "ally");
    DamageTargetStub& enemy = f.EnemyDummy({-5.0f, -5.0f, 0.0f}, 100000, "enemy");
    f.Run(0.1);
    ASSERT_EQ(own.targets().size(), 1u);
    EXPECT_EQ(own.targets()[0].Get(), &enemy.gameObject());
    ASSERT_EQ(bot.targets().size(), 1u);
    EXPECT_EQ(bot.targets()[0].Get(), &ally.gameObject());
}

TEST(NewTowerField, HitsEveryUnitInRangeEachPeriodAndAddsANewcomerAtTheNextPeriod) {
    TowerTestField f(BattleTestScene::InRoom{});
    // Two hits a second make a period of 0.5 s, and each hit does 10 damage.
    NewTower& tower = f.OwnTower(TowerTestField::kFieldTower, 0, 2.0f, 10);
    std::vector<DamageTargetStub*> inRange{&f.EnemyDummy(Ahead(0, 1.0f)), &f.EnemyDummy(Ahead(0, 2.0f)),
                                           &f.EnemyDummy(Ahead(0, 3.0f, 1.0f))};
    DamageTargetStub& outside = f.EnemyDummy(Ahead(0, 6.0f), 100000, "outside");
    // Holds three periods, at 0.5, 1.0 and 1.5 s, hence three hits on each unit in range.
    f.Run(1.6);
    for (DamageTargetStub* unit : inRange) EXPECT_EQ(unit->taken, (std::vector<int>{10, 10, 10}));
    EXPECT_TRUE(outside.taken.empty());
    EXPECT_EQ(tower.targets().size(), 3u);
    EXPECT_EQ(tower.targetID().size(), 3u);

    outside.transform().SetPosition(Ahead(0, 3.5f));
    // Reaches 2.1 s and so holds only the hit at 2.0 s: the newcomer's first and the others'
    // fourth.
    f.Run(0.5);
    EXPECT_EQ(outside.taken, std::vector<int>{10}) << "added at the next period";
    EXPECT_EQ(inRange[0]->taken.size(), 4u);
    const auto found = f.SentCalls(Names::RPCFindTarget);
    ASSERT_FALSE(found.empty());
    // A field tower sends the ids of all its targets as one list, where a range tower sends a
    // single id.
    EXPECT_EQ(std::get<std::vector<int32_t>>(found.back().args.at(0)).size(), 4u);
}

TEST(NewTowerField, MarksCarryTheTowersEffect) {
    TowerTestField f;
    f.OwnTower(TowerTestField::kFieldTower, 0);
    UnitStats still;
    // Without speed the unit cannot walk out of range before the first period.
    still.speed = 0.0f;
    NewUnit& unit = f.Bot(Ahead(0, 2.0f), still, "walker");
    // Just past the first period at 0.5 s, when the field first reaches its targets and marks
    // them.
    f.Run(0.6);
    Field* mark = unit.GetComponent<Field>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->haveFieldEffect);
    ASSERT_NE(mark->Effect(), nullptr);
    EXPECT_NE(unit.GetComponent<Poison>(), nullptr);
}

}  // namespace
}  // namespace varnhold::testing
