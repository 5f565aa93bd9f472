/*
 * Follows the mark that a field tower puts on a unit. The mark hangs a visual under the unit and,
 * if it has an effect, keeps renewing that effect while the unit is in the tower's range. The
 * tests add the mark by hand and call Initialize with the tower, the range, the template and
 * perhaps an effect, then advance the clock. The tower is never moved and the range is always 3,
 * so the unit's x decides whether it is inside.
 */
#include <gtest/gtest.h>

#include "../BattleTestScene.h"
#include "DamageTargetStub.h"
#include "EffectTestUnit.h"
#include "battle/entities/Deceleration.h"
#include "battle/entities/Field.h"
#include "battle/entities/Poison.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/Weapon.h"

namespace varnhold::testing {
namespace {

using platform::Vector3;

class FieldTest : public ::testing::Test {
protected:
    BattleTestScene scene;
    platform::Engine& engine = scene.engine;
    // A bare object will do as the tower here, since the range and the effect are handed to the
    // mark directly.
    platform::GameObject& tower = engine.CreateGameObject("Tower");
    const platform::Template* fieldTemplate = nullptr;

    // The field has to be registered before its path can be loaded. A failed assertion here keeps
    // the test body from running, and with it the use of a null template.
    void SetUp() override {
        FieldModel model;
        model.name = "Frost Ring";
        model.parts.resize(2);
        ShellTemplates::RegisterField(engine, model);
        fieldTemplate = engine.Resources().Load(ShellTemplates::FieldPath(model.name));
        ASSERT_NE(fieldTemplate, nullptr);
    }

    NewUnit& Unit(Vector3 position) { return EffectTestUnit{}.Make(engine, *scene.controller, position); }

    Field& Mark(platform::GameObject& unit) { return unit.AddComponent<Field>(); }

    // Takes a reference that turns false when its object is destroyed, so a lost visual fails the
    // first check. The two children are the two parts of the model in SetUp.
    static void ExpectVisualUnder(const platform::Ref<platform::GameObject>& visual,
                                  const platform::GameObject& unit) {
        ASSERT_TRUE(visual);
        EXPECT_EQ(visual->transform().parent(), &unit.transform());
        EXPECT_EQ(visual->transform().localPosition(), (Vector3{0, 0, 0}));
        EXPECT_EQ(visual->transform().localScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(visual->transform().childCount(), 2);
    }
};

TEST_F(FieldTest, MarkWithoutEffectLeavesOnlyItsVisual) {
    NewUnit& unit = Unit({2, 0, 0});
    platform::GameObject& mirror = engine.CreateGameObject("Mirror");
    mirror.AddComponent<DamageTargetStub>();
    // A plain mark, and a mark with effect on something that is not a unit of this device.
    Field& plain = Mark(unit.gameObject());
    plain.Initialize(&tower, 3.0f, *fieldTemplate);
    Field& onMirror = Mark(mirror);
    onMirror.Initialize(&tower, 3.0f, *fieldTemplate, TowerEffect::Poison);
    // The mark was given poison, but its bearer is no unit of this device, so it drops the effect
    // and acts as a plain mark.
    EXPECT_FALSE(onMirror.haveFieldEffect);
    EXPECT_EQ(mirror.GetComponent<Poison>(), nullptr);
    // Copied now because both marks remove themselves in the next step, and their fields go with
    // them.
    const platform::Ref<platform::GameObject> visuals[] = {plain.field, onMirror.field};
    engine.Advance(0.03);
    EXPECT_EQ(unit.GetComponent<Field>(), nullptr);
    EXPECT_EQ(mirror.GetComponent<Field>(), nullptr);
    ExpectVisualUnder(visuals[0], unit.gameObject());
    ExpectVisualUnder(visuals[1], mirror);
    engine.Advance(5.0);
    EXPECT_TRUE(visuals[0]);
    EXPECT_EQ(unit.HP(), 100);
}

TEST_F(FieldTest, PoisonFieldTicksInRangeAndAboutTwiceMoreAfterLeaving) {
    NewUnit& unit = Unit({2, 0, 0});
    Field& mark = Mark(unit.gameObject());
    mark.Initialize(&tower, 3.0f, *fieldTemplate, TowerEffect::Poison);
    ExpectVisualUnder(mark.field, unit.gameObject());
    ASSERT_NE(unit.GetComponent<Poison>(), nullptr);
    EXPECT_EQ(mark.Effect(), unit.GetComponent<Poison>());
    // A field's poison starts with 1.5 s, not the 5 s of a shell's, and lives on through renewal.
    EXPECT_FLOAT_EQ(mark.Effect()->duration(), 1.5f);
    engine.Advance(4.5);
    EXPECT_EQ(unit.HP(), 66);  // 10, 9, 8, 7: every second while in range
    platform::Ref<platform::GameObject> visual = mark.field;
    // Just past the range of 3.
    unit.transform().SetPosition({3.1f, 0, 0});
    engine.Advance(0.05);
    EXPECT_EQ(unit.GetComponent<Field>(), nullptr);
    EXPECT_FALSE(visual);
    engine.Advance(2.0);
    // The time left after the last renewal covers two more ticks: 6.6 rounds to 7 and leaves 59,
    // then 5.9 rounds to 6 and leaves 53.
    EXPECT_EQ(unit.HP(), 66 - 7 - 6);
    EXPECT_EQ(unit.GetComponent<Poison>(), nullptr);
}

TEST_F(FieldTest, MarkTakesOverAnExistingEffectAndRenewsItFromTheNextStep) {
    NewUnit& unit = Unit({1, 0, 0});
    Weapon& weapon = engine.CreateGameObject("Weapon").AddComponent<Weapon>();
    weapon.CreateEffectWeapon(TowerEffect::Deceleration, &unit.gameObject());
    auto* slowing = unit.GetComponent<Deceleration>();
    // Shortened so that a renewal can be told apart from the slowing's own time.
    slowing->SetDuration(0.5f);
    Field& mark = Mark(unit.gameObject());
    mark.Initialize(&tower, 3.0f, *fieldTemplate, TowerEffect::Deceleration);
    EXPECT_EQ(mark.Effect(), slowing);
    // Initialize takes the running effect over as it is; the renewal waits for the engine to step.
    EXPECT_FLOAT_EQ(slowing->duration(), 0.5f);
    engine.Advance(1.0);
    EXPECT_EQ(unit.gameObject().GetComponents<Deceleration>().size(), 1u);
    // Unrenewed, the 0.5 s would have run out by now. Being this close to 1.5 shows that the mark
    // renews it at nearly every moment.
    EXPECT_GT(slowing->duration(), 1.45f);
    EXPECT_FLOAT_EQ(unit.speed(), 3.0f * 0.7f);
}

TEST_F(FieldTest, MarkOfARemovedTowerStopsRenewingAndTheEffectRunsOut) {
    NewUnit& unit = Unit({1, 0, 0});
    Field& mark = Mark(unit.gameObject());
    mark.Initialize(&tower, 3.0f, *fieldTemplate, TowerEffect::Deceleration);
    engine.Advance(0.5);
    engine.Destroy(&tower);
    // Longer than the 1.5 s that the last renewal can have left.
    engine.Advance(1.6);
    EXPECT_EQ(unit.GetComponent<Deceleration>(), nullptr);
    EXPECT_FLOAT_EQ(unit.speed(), 3.0f);
    // With its tower gone the mark stays on the unit but no longer keeps the effect alive.
    EXPECT_EQ(unit.GetComponent<Field>(), &mark);
}

}  // namespace
}  // namespace varnhold::testing
