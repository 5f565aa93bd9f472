/*
 * Gives each navigation test its own engine with a flat walkable field, places walkers and
 * standing bodies on it and advances time in fixed steps. SetUp builds the mesh before the test
 * body runs, so agents have a surface to join as soon as they are created.
 */
#pragma once
// Test fixture: an engine whose navigation world has a 20 x 10 field, and helpers to run fixed steps.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform::testing {

class NavFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override { ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({-10, -5}, {10, 5}))); }

    NavMeshAgent& Agent(Vector3 at, std::string name = "agent") {
        GameObject& object = engine.CreateGameObject(std::move(name));
        // The position comes before the component, because an agent looks for the mesh where its
        // object stands when it is added.
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    NavMeshObstacle& Obstacle(Vector3 at, float radius = 0.5f) {
        GameObject& object = engine.CreateGameObject("obstacle");
        object.transform().SetPosition(at);
        auto& obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle.radius = radius;
        return obstacle;
    }
    // One frame of exactly one fixed step.
    void Step() { engine.Step(kStep); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Leaves out z, so a small height offset of the mesh surface does not count as distance.
    static float Flat(Vector3 a, Vector3 b) { return Vector2::Distance(a.xy(), b.xy()); }

    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // obtained from it.
    NavigationWorld& world = NavigationWorld::Of(engine);
};

}  // namespace varnhold::platform::testing
