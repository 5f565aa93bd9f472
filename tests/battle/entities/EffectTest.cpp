/*
 * Tests the poison and slowing effects on units, from the weapon call that attaches them to the
 * tick that removes them. CreateEffectWeapon adds an effect component to a unit, or renews the one
 * already there; the component then works on engine time and stands in the controller's pause list
 * while it lives. Poison counts in whole seconds, so most tests read HP half-way between ticks,
 * where small timing differences cannot change the result. The last test follows the full path,
 * from a shell's hit through splash damage to the first tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../BattleTestScene.h"
#include "DamageTargetStub.h"
#include "EffectTestUnit.h"
#include "battle/entities/Deceleration.h"
#include "battle/entities/Poison.h"
#include "battle/entities/Shell.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/Weapon.h"

namespace varnhold::testing {
namespace {

class EffectTest : public ::testing::Test {
protected:
    BattleTestScene scene;
    platform::Engine& engine = scene.engine;
    // Applies effects the way a shell's hit does.
    Weapon& weapon = engine.CreateGameObject("Weapon").AddComponent<Weapon>();

    NewUnit& Unit(EffectTestUnit stats = {}) { return stats.Make(engine, *scene.controller, {0, 0, 0}); }

    // Compares addresses and does not use the object, so a test can ask about an effect that has
    // already been removed.
    bool Listed(IPause* object) const {
        const auto& list = scene.controller->PausedObjects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }

    // From an effect applied at 0 s: HP at 1.5 s, 2.5 s, ..., half-way between the ticks.
    std::vector<int> HpEachSecond(const NewUnit& unit, int seconds) {
        std::vector<int> hp;
        engine.Advance(0.5);
        for (int i = 0; i < seconds; ++i) {
            engine.Advance(1.0);
            hp.push_back(unit.HP());
        }
        return hp;
    }
};

TEST(PoisonDamageTest, TenthOfHpRoundedHalfToEven) {
    // The halves show the rule: 2.5 becomes 2, 1.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0.
    // From 5 HP down the result is 0, so poison alone does not finish a unit off.
    const int cases[][2] = {{100, 10}, {25, 2}, {15, 2}, {6, 1}, {5, 0}, {35, 4}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Poison::PoisonDamage(c[0]), c[1]) << "HP " << c[0];
}

TEST_F(EffectTest, ShellPoisonHitsFiveTimesThenGoes) {
    NewUnit& unit = Unit();
    IEffect* poison = weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject());
    ASSERT_NE(poison, nullptr);
    auto* component = unit.GetComponent<Poison>();
    EXPECT_TRUE(Listed(component));
    EXPECT_FLOAT_EQ(poison->duration(), 5.0f);
    // Each tick takes a tenth of what is left, not of the starting HP: 10, 9, 8 (from 8.1), 7
    // (from 7.3) and 7 (from 6.6). The sixth reading repeats 59 to show that no sixth tick comes.
    EXPECT_EQ(HpEachSecond(unit, 6), (std::vector<int>{90, 81, 73, 66, 59, 59}));
    EXPECT_EQ(unit.GetComponent<Poison>(), nullptr);
    EXPECT_FALSE(Listed(component));
}

TEST_F(EffectTest, PoisonGoesThroughDefence) {
    EffectTestUnit stats;
    stats.defence = 50;
    NewUnit& unit = Unit(stats);
    weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject());
    // Defence does reduce poison. The tenth is taken from the current HP and rounded first, and
    // defence 50 then halves it.
    EXPECT_EQ(HpEachSecond(unit, 2), (std::vector<int>{95, 90}));  // 10 -> 5, then 9.5 -> 10 -> 5
}

TEST_F(EffectTest, SecondHitLengthensInsteadOfStacking) {
    NewUnit& unit = Unit();
    weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject());
    weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject());
    engine.Advance(2.5);
    // Two ticks have passed after 2.5 s, and poison gives up one second per tick, so 5 - 2 = 3 is
    // left and not 2.5.
    EXPECT_FLOAT_EQ(unit.GetComponent<Poison>()->duration(), 3.0f);
    // A null result means that no new component was made. The running poison was renewed to its
    // full 5 s instead.
    EXPECT_EQ(weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject()), nullptr);
    EXPECT_FLOAT_EQ(unit.GetComponent<Poison>()->duration(), 5.0f);
    EXPECT_EQ(unit.gameObject().GetComponents<Poison>().size(), 1u);
    // The slowing has run out by now; a new hit starts a fresh one.
    EXPECT_EQ(unit.GetComponent<Deceleration>(), nullptr);
    EXPECT_NE(weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject()), nullptr);
    // Five more ticks after the renewal: two before it and five after, seven in all.
    engine.Advance(6.0);
    // The renewal keeps the tick rhythm, so the next ticks fall at 3 to 7 s: 81, 73, 66, 59, 53,
    // 48. The clock stands at 8.5 s here, so an eighth tick would have shown.
    EXPECT_EQ(unit.HP(), 100 - 10 - 9 - 8 - 7 - 7 - 6 - 5);
}

TEST_F(EffectTest, UpdateDurationOnlyLengthens) {
    NewUnit& unit = Unit();
    weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject());
    IEffect* slowing = unit.GetComponent<Deceleration>();
    // Each row is the time left, the renewal and the expected result, which is the larger of the
    // two. A shorter renewal, as in the third row, must not cut an effect short.
    const float cases[][3] = {{1.0f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}, {2.0f, 1.5f, 2.0f}, {3.0f, 5.0f, 5.0f}};
    for (const auto& c : cases) {
        slowing->SetDuration(c[0]);
        slowing->UpdateDuration(c[1]);
        EXPECT_FLOAT_EQ(slowing->duration(), c[2]) << c[0] << " left, renewed to " << c[1];
    }
}

TEST_F(EffectTest, SlowingCutsSpeedAndAttackPeriodThenRestoresThem) {
    NewUnit& unit = Unit();
    weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject());
    EXPECT_FLOAT_EQ(unit.speed(), 3.0f * 0.7f);
    // attackSpeed() is the period between attacks. The unit makes one attack per second, so the
    // period is 1.0 and the effect turns it into 0.8.
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 0.8f);
    // The two steps end at 1.4 s and 1.6 s, on either side of the 1.5 s that the slowing lasts.
    engine.Advance(1.4);
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 0.8f);
    engine.Advance(0.2);
    EXPECT_FLOAT_EQ(unit.speed(), 3.0f);
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 1.0f);
    EXPECT_EQ(unit.GetComponent<Deceleration>(), nullptr);
}

TEST_F(EffectTest, EffectsStandStillWhileTheBattleIsPaused) {
    NewUnit& unit = Unit();
    weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject());
    weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject());
    // The slowing is lengthened to 3 s so that it is still running when the pause begins, with
    // about 1.5 s left.
    unit.GetComponent<Deceleration>()->SetDuration(3.0f);
    engine.Advance(1.5);
    EXPECT_EQ(unit.HP(), 90);
    const float slowLeft = unit.GetComponent<Deceleration>()->duration();
    scene.controller->PauseAll();
    // The pause is longer than the slowing's remaining time and spans several poison ticks, so an
    // effect that kept running would show in both checks.
    engine.Advance(3.0);
    EXPECT_EQ(unit.HP(), 90);
    EXPECT_FLOAT_EQ(unit.GetComponent<Poison>()->duration(), 4.0f);
    ASSERT_NE(unit.GetComponent<Deceleration>(), nullptr);
    EXPECT_FLOAT_EQ(unit.GetComponent<Deceleration>()->duration(), slowLeft);
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 0.8f);
    scene.controller->UnPauseAll();
    engine.Advance(1.0);
    EXPECT_EQ(unit.HP(), 81);  // ticking again on its own second marks
    // One of the remaining 1.5 s has been used, so the slowing still holds. The next second ends
    // it.
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 0.8f);
    engine.Advance(1.0);
    EXPECT_EQ(unit.HP(), 73);
    EXPECT_EQ(unit.GetComponent<Deceleration>(), nullptr);
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 1.0f);
}

TEST_F(EffectTest, OnlyUnitsOfThisDeviceTakeEffects) {
    platform::GameObject& castleLike = engine.CreateGameObject("Castle");
    // The stub can take damage but is not a NewUnit, so being a damage target is not enough to
    // receive an effect.
    castleLike.AddComponent<DamageTargetStub>();
    EXPECT_EQ(weapon.CreateEffectWeapon(TowerEffect::Poison, &castleLike), nullptr);
    EXPECT_EQ(castleLike.GetComponent<Poison>(), nullptr);
    NewUnit& unit = Unit();
    platform::Ref<platform::GameObject> gone = &unit.gameObject();
    // The object has only been marked for destruction, as no frame has run since. The reference to
    // it must already count as empty.
    engine.Destroy(gone.Get());
    EXPECT_EQ(weapon.CreateEffectWeapon(TowerEffect::Poison, gone), nullptr);
}

TEST_F(EffectTest, EffectLeavesThePauseListWithItsUnit) {
    NewUnit& unit = Unit();
    weapon.CreateEffectWeapon(TowerEffect::Poison, &unit.gameObject());
    // The pointer is fetched beforehand because the component can no longer be looked up once the
    // unit is gone.
    IPause* poison = unit.GetComponent<Poison>();
    engine.Destroy(&unit.gameObject());
    // Destruction is carried out as the engine steps, so a little time must pass before the list
    // is checked.
    engine.Advance(0.02);
    EXPECT_FALSE(Listed(poison));
}

TEST_F(EffectTest, SplashShellPoisonsEveryUnitItDamages) {
    scene.app->_battleType = BattleType::PvE;
    platform::Transform& side = engine.CreateGameObject("EnemyUnits").transform();
    EffectTestUnit stats;
    // The target stands at 5 and the splash radius is 1.5: the unit at 6 is 1 away and is hit, the
    // one at 8 is 3 away and is not.
    NewUnit& target = stats.Make(engine, *scene.controller, {5, 0, 0}, &side);
    NewUnit& near = stats.Make(engine, *scene.controller, {6, 0, 0}, &side);
    NewUnit& far = stats.Make(engine, *scene.controller, {8, 0, 0}, &side);
    ShellModel model;
    model.name = "Venom";
    model.speed = 2.0f;
    model.massDmg = true;
    model.radius = 1.5f;
    // The template must be registered before Instantiate, which finds it by the path made from the
    // model's name.
    ShellTemplates::RegisterShell(engine, model);
    auto made = engine.Instantiate(ShellTemplates::ShellPath(model.name), {0, 0, 0},
                                   platform::Quaternion::identity());
    made->GetComponent<Shell>()->Initialize(&target.gameObject(), 20, true, TowerEffect::Poison);
    // Long enough for the shell to arrive, yet less than a second after the hit, so the 80 HP is
    // the shell's 20 damage without a poison tick.
    engine.Advance(0.7);
    EXPECT_EQ(target.HP(), 80);
    EXPECT_EQ(near.HP(), 80);
    EXPECT_EQ(far.HP(), 100);
    ASSERT_NE(target.GetComponent<Poison>(), nullptr);
    EXPECT_NE(near.GetComponent<Poison>(), nullptr);
    EXPECT_EQ(far.GetComponent<Poison>(), nullptr);
    engine.Advance(1.0);
    EXPECT_EQ(target.HP(), 72);  // the first tick: 10 % of 80
}

}  // namespace
}  // namespace varnhold::testing
