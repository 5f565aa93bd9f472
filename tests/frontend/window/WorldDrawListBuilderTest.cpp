/*
 * Runs a battle scene, builds its draw list through the main camera and checks both the builder's
 * counters and the geometry in the window. FieldScene starts the menu and the battle once per
 * test; Spawn() adds units through the battle's own factory, and the tests then build from the
 * same engine. The counters tell marks, bars, flags, solids and badges apart, which the triangles
 * alone would not. One test goes without the fixture, to have an engine with no camera.
 */
#include <gtest/gtest.h>

#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitFactory.h"
#include "frontend/window/DrawList.h"
#include "frontend/window/WorldDrawListBuilder.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "scenes/SceneDevice.h"

namespace varnhold::testing {
namespace {

using platform::Vector2;
using platform::Vector3;

// The shipped battle scene past its countdown, with units of both sides standing on the field.
class FieldScene : public ::testing::Test {
protected:
    void SetUp() override {
        device.StartMenu();
        device.StartBattle(BattleType::PvE);
        // The helpers and tests below use bootstrap() unchecked. A fatal failure in SetUp makes
        // the test framework skip the test body.
        ASSERT_NE(device.bootstrap(), nullptr);
        device.engine.input().SetScreenSize(540, 960);
        device.engine.Advance(4.0);
    }

    // Places perSide units for each side, mirrored about y = 0, with the own side at negative y.
    // Rows hold six: i = 0 to 5 stand at x -3 to 2 in row 1, and i = 6 starts row 2 at x -3. The
    // mob list must not be empty, as it is indexed modulo its size.
    void Spawn(int perSide) {
        UnitFactory& factory = *device.bootstrap()->unitFactory();
        const auto& mobs = App::Instance(device.engine)->BaseAssets().front()->mobAssets;
        for (int i = 0; i < perSide; ++i) {
            auto data = std::make_shared<PlayerMobData>(mobs[static_cast<size_t>(i) % mobs.size()], 1, 0);
            data->HP = 1'000'000;
            // Both units of a pair are made from this one data object; the fixture holds on to it
            // beyond the end of this call.
            kept.push_back(data);
            const float x = -3.0f + 1.0f * static_cast<float>(i % 6);
            const float row = 1.0f + 1.0f * static_cast<float>(i / 6);
            Place(factory.CreateSelf(data), {x, -row, 0});
            Place(factory.CreateBot(data), {x, row, 0});
        }
        device.Frame();
    }

    // A failed assertion here leaves just this helper, and the test goes on.
    static void Place(const platform::Ref<platform::GameObject>& unit, Vector3 at) {
        ASSERT_TRUE(unit);
        unit->transform().SetPosition(at);
        // A unit may have no agent. One that is on the nav mesh is warped too, so its own position
        // agrees with the transform.
        if (auto* agent = unit->GetComponent<platform::NavMeshAgent>(); agent && agent->isOnNavMesh())
            agent->Warp(at);
    }

    SceneDevice device;
    std::vector<std::shared_ptr<PlayerMobData>> kept;
    WorldDrawListBuilder builder;
    DrawList list;
};

TEST_F(FieldScene, EveryUnitGetsASideMarkAndAnHpBarAndCastlesShowTheirFlags) {
    Spawn(6);
    const BattleController& controller = *device.bootstrap()->battleController;
    // Counted from the controller, with no frame stepped before the build, so both see the same
    // units.
    const size_t units =
        controller.Units(BattleSide::Self).size() + controller.Units(BattleSide::Enemy).size();
    ASSERT_GE(units, 12u);
    builder.Build(device.engine, list);
    EXPECT_EQ(builder.unitMarkCount(), units);
    EXPECT_EQ(builder.barCount(), units);
    EXPECT_EQ(builder.flagCount(), 4u) << "two flags on each castle";
    EXPECT_GT(builder.solidCount(), 2 * units) << "each unit has a body and a head at least";
    EXPECT_GT(list.triangleCount(), builder.solidCount());
}

TEST_F(FieldScene, TowersShowTheirLevelAsText) {
    TowerFactory& towers = *device.bootstrap()->towerFactory();
    // The tower's place is chosen through this member, so it is set before CreateSelf().
    towers.spawnIndexPos = 2;
    ASSERT_TRUE(towers.CreateSelf(0, 3, 10, 1.0f));
    builder.Build(device.engine, list);
    ASSERT_EQ(builder.badgeCount(), 1u);
    bool levelShown = false;
    // Looks for the level, the 3 passed above, among all texts, so the order of drawing does not
    // matter.
    for (size_t i = 0; i < list.textCount(); ++i) levelShown = levelShown || list.texts()[i].text == "3";
    EXPECT_TRUE(levelShown);
}

// Everything the camera sees of the field lands inside the window, and the field's near end below its far
// end, as the player looks at it from behind the own castle.
TEST_F(FieldScene, TheFieldFillsTheWindowFromTheOwnSide) {
    builder.Build(device.engine, list);
    ASSERT_FALSE(list.vertices().empty());
    // Screen y grows downwards, so lowest is the largest y. The two start at the opposite ends and
    // move apart as vertices are read.
    float lowest = 0, highest = 960;
    for (const auto& v : list.vertices()) {
        lowest = std::max(lowest, v.position.y);
        highest = std::min(highest, v.position.y);
    }
    EXPECT_GT(lowest - highest, 480.0f) << "the field spans most of the window's height";
    const platform::Camera* camera = platform::Camera::main(device.engine);
    ASSERT_NE(camera, nullptr);
    const FieldProjection projection(*camera);
    // The nearer point, at y -5, must have the larger screen y.
    EXPECT_GT(projection.Project({0, -5, 0}).position.y, projection.Project({0, 5, 0}).position.y);
}

// With no camera there is nothing to project through: the build returns normally, with an empty
// list and a zero counter.
TEST(WorldDrawListBuilder, AnEngineWithoutAMainCameraDrawsNoField) {
    platform::Engine engine;
    engine.CreateGameObject("Lonely");
    WorldDrawListBuilder builder;
    DrawList list;
    builder.Build(engine, list);
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(builder.solidCount(), 0u);
}

}  // namespace
}  // namespace varnhold::testing
