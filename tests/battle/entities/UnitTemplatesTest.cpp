/*
 * Checks that the units of a catalogue become engine templates, and that the objects built from
 * them carry the parts their model describes. Most tests instantiate a unit by its template path
 * and read its components; one makes an animator controller straight from unit data and steps it
 * by hand. Complaints made during registration are read back from the engine's log. The mirror
 * test passes state from one object to another through a view stream alone, with no second peer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UnitSpawnScene.h"
#include "account/catalogue/CatalogueLoader.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/UnitTemplateData.h"
#include "battle/entities/UnitTemplates.h"
#include "battle/entities/UnitViewSync.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/room/NetworkView.h"
#include "platform/room/ViewStream.h"
#include "platform/ui/Slider.h"

namespace varnhold::testing {
namespace {

// Takes the path from UnitFactory, so the tests look a template up under the same name the factory
// computes.
platform::Ref<platform::GameObject> Build(platform::Engine& engine, const std::string& name) {
    return engine.Instantiate(UnitFactory::TemplatePath(name), {0, 0, 0}, platform::Quaternion::identity());
}

TEST(UnitTemplatesTest, EveryUnitOfEveryBaseIsRegisteredWithItsParts) {
    UnitSpawnScene scene;
    // The prefix is written out here while Build computes the path, which ties the two together.
    // Grunt is there to cover the second base.
    for (const char* name : {"Militia", "Archer", "Knight", "Grunt"})
        EXPECT_TRUE(scene.engine.Resources().Contains(std::string("Mob/MobPref/") + name)) << name;

    platform::Ref<platform::GameObject> archer = Build(scene.engine, "Archer");
    ASSERT_TRUE(archer);
    const UnitModel& model = *scene.Mob("Archer")->UnitTemplate();
    ASSERT_NE(archer->GetComponent<platform::NetworkView>(), nullptr);
    const auto* data = archer->GetComponent<UnitTemplateData>();
    ASSERT_NE(data, nullptr);
    // Compared by address: the unit has to point at the very template stored under the arrow's
    // path.
    EXPECT_EQ(data->shell, scene.engine.Resources().Load(ShellTemplates::ShellPath("Arrow")));
    ASSERT_TRUE(data->spawnShellPosition);
    EXPECT_EQ(data->spawnShellPosition->localPosition(), model.spawnShellPosition);
    // The body alone turns to the enemy colour, keeping its shape.
    ASSERT_EQ(data->mesh.size(), 1u);
    EXPECT_EQ(data->enemyMaterial, (platform::Material{"capsule", model.enemyColor}));
    ASSERT_TRUE(data->hpBar);
    EXPECT_TRUE(data->hpBar->slider);
    EXPECT_EQ(data->hpBar->transform().localPosition(), model.hpBar.offset);
    EXPECT_EQ(data->hpBar->enemyColor, model.hpBar.enemyColor);
    EXPECT_EQ(data->hpBar->fill->color, model.hpBar.color);

    const auto* agent = archer->GetComponent<platform::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->radius, model.agent.radius);
    EXPECT_EQ(agent->acceleration, model.agent.acceleration);
    EXPECT_FALSE(agent->enabled()) << "the move state puts the agent on the field";
    const auto* obstacle = archer->GetComponent<platform::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->radius, model.obstacle.radius);
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_EQ(Build(scene.engine, "Militia")->GetComponent<UnitTemplateData>()->shell, nullptr);
    EXPECT_TRUE(scene.Errors().empty());
}

TEST(UnitTemplatesTest, ShootersReleaseTheirShellFromTheAttackSwing) {
    UnitSpawnScene scene;
    struct Case {
        const char* unit;
        TypeAttack type;
        float typeAttack;
        bool releases;
    };
    // The unit's type decides whether its controller has a release at all, and for RangeMelee the
    // TypeAttack parameter then picks the swing: 1 shoots, 0 does not. A Range unit releases even
    // with the parameter at 0.
    const Case cases[] = {{"Archer", TypeAttack::Range, 0.0f, true},
                          {"Archer", TypeAttack::RangeMelee, 1.0f, true},
                          {"Archer", TypeAttack::RangeMelee, 0.0f, false},
                          {"Militia", TypeAttack::Melee, 0.0f, false}};
    for (const Case& c : cases) {
        // A copy, because each case overwrites the type and Archer serves three cases from the
        // same catalogue.
        MobData unit = *scene.Mob(c.unit);
        unit.unitMainSettings.typeAttack = c.type;
        auto controller = UnitTemplates::MakeAnimatorController(unit);
        EXPECT_TRUE(controller->Problems().empty()) << c.unit;
        platform::Animator animator(controller, &scene.engine.Log());
        int released = 0;
        animator.SetEventListener(NewUnit::kSpawnShellEvent, [&] { ++released; });
        animator.SetFloat("TypeAttack", c.typeAttack);
        animator.SetBool("Hit", true);
        // Hit has been true for 0.2 s here, short of the 0.25 s delay. The next update brings it
        // to 0.3 s, and a shooter must then have released exactly once.
        animator.Update(0.2f);
        EXPECT_EQ(released, 0) << c.unit << " releases only after 0.25 s";
        animator.Update(0.1f);
        EXPECT_EQ(released, c.releases ? 1 : 0) << c.unit << " " << static_cast<int>(c.type);
    }
}

TEST(UnitTemplatesTest, AUnitWithoutATemplateIsReportedAndNotRegistered) {
    UnitSpawnScene scene;
    // Only the name is set, so the refusal must come with a single error that names the unit.
    MobData ghost;
    ghost.unitMainSettings.name = "Ghost";
    EXPECT_FALSE(UnitTemplates::RegisterUnit(scene.engine, ghost));
    ASSERT_EQ(scene.Errors().size(), 1u);
    EXPECT_NE(scene.Errors()[0].find("Ghost"), std::string::npos);
}

TEST(UnitTemplatesTest, EveryShippedUnitBuildsWithoutComplaint) {
    auto loaded =
        CatalogueLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "catalogue.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // A bare engine in place of the scene, so its log holds only what this catalogue's
    // registration and builds wrote.
    platform::Engine engine;
    ShellTemplates::Register(engine, *loaded.catalogue);
    UnitTemplates::Register(engine, *loaded.catalogue);
    int built = 0;
    for (const auto& base : loaded.catalogue->BaseAssets)
        for (const auto& unit : base->mobAssets) {
            platform::Ref<platform::GameObject> made = Build(engine, unit->UnitTemplate()->name);
            ASSERT_TRUE(made) << unit->Name();
            const bool shoots =
                unit->TypeAttack() == TypeAttack::Range || unit->TypeAttack() == TypeAttack::RangeMelee;
            // Comparing the two booleans catches both a shooter without a shell and a melee unit
            // that was given one.
            EXPECT_EQ(made->GetComponent<UnitTemplateData>()->shell != nullptr, shoots) << unit->Name();
            ++built;
        }
    // An empty catalogue would pass the loop without a single check, so at least ten units must
    // have been built.
    EXPECT_GT(built, 9);
    for (const auto& line : engine.Log().Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST(UnitTemplatesTest, TheOwnersStreamMovesAndAnimatesTheMirror) {
    UnitSpawnScene scene;
    platform::Ref<platform::GameObject> owner = Build(scene.engine, "Militia");
    platform::Ref<platform::GameObject> mirror = Build(scene.engine, "Militia");
    scene.engine.Step(1.0 / 60.0);
    owner->transform().SetPositionAndRotation({1, 2, 0}, platform::Quaternion::Euler(0, 0, 45));
    auto& ownerAnim = owner->GetComponent<platform::AnimatorBehaviour>()->animator();
    // Move stays unset on the owner, so the mirror is checked for a true flag and a false one.
    ownerAnim.SetBool("Attack", true);
    ownerAnim.SetFloat("VelocityX", 0.5f);

    platform::ViewStream stream;
    owner->GetComponent<platform::NetworkView>()->View().OnSerializeWrite(stream);
    mirror->GetComponent<platform::NetworkView>()->View().OnSerializeRead(stream);
    EXPECT_EQ(mirror->transform().position(), (platform::Vector3{1, 2, 0}));
    // Rotation is compared as an angle with a small tolerance, since rounding may leave the
    // quaternions' components slightly different.
    EXPECT_LT(platform::Quaternion::Angle(mirror->transform().rotation(), owner->transform().rotation()),
              0.01f);
    const auto& mirrorAnim = mirror->GetComponent<platform::AnimatorBehaviour>()->animator();
    EXPECT_TRUE(mirrorAnim.GetBool("Attack"));
    EXPECT_FALSE(mirrorAnim.GetBool("Move"));
    EXPECT_EQ(mirrorAnim.GetFloat("VelocityX"), 0.5f);

    // A stream of another layout leaves the mirror as it was.
    platform::ViewStream foreign(std::vector<platform::RemoteArg>{std::string("x")});
    mirror->GetComponent<platform::NetworkView>()->View().OnSerializeRead(foreign);
    EXPECT_EQ(mirror->transform().position(), (platform::Vector3{1, 2, 0}));
}

}  // namespace
}  // namespace varnhold::testing
