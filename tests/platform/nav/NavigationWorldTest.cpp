#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/nav/NavFixture.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform {
namespace {

using NavigationWorldTest = testing::NavFixture;

TEST_F(NavigationWorldTest, PathsAreCompletePartialOrInvalid) {
    NavMeshGeometry field = NavMeshGeometry::Rectangle({-10, -5}, {10, 5});
    field.AddBlockedBox({-1, -2, -2}, {1, 5, 1});  // a wall with a gap at the bottom edge
    field.AddBlockedBox({5, -1, -2}, {7, 1, 1});
    ASSERT_TRUE(world.Build(field));
    NavMeshAgent& agent = Agent({-6, 2, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    NavMeshPath path;

    ASSERT_TRUE(agent.CalculatePath({-6, -3, 0}, path));  // open ground: straight
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().y, 2, 1e-4f);
    EXPECT_NEAR(path.corners.back().y, -3, 1e-4f);

    ASSERT_TRUE(agent.CalculatePath({3, 2, 0}, path));  // behind the wall: round through the gap
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u);
    for (const Vector3& corner : path.corners)
        EXPECT_FALSE(corner.x > -1.4f && corner.x < 1.4f && corner.y > -2.4f);
    EXPECT_LT(path.corners[1].y, -2.4f);

    ASSERT_TRUE(agent.CalculatePath({6, 0, 0}, path));  // inside a blocked box: as near as one gets
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_GT(Flat(path.corners.back(), {6, 0, 0}), 1.0f);

    EXPECT_FALSE(agent.CalculatePath({60, 0, 0}, path));  // far off the mesh
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    // Telling whether there is a path agrees with laying it out, near and past the mesh's edge too.
    for (const Vector3 to : {Vector3(-6, -3, 0), Vector3(3, 2, 0), Vector3(6, 0, 0), Vector3(12.5f, 0, 0),
                             Vector3(13.5f, 0, 0), Vector3(0, 7.9f, 0), Vector3(0, 8.1f, 0),
                             Vector3(0, 0, -2.5f), Vector3(60, 0, 0), Vector3(NAN, 0, 0)})
        EXPECT_EQ(agent.HasPathTo(to), agent.CalculatePath(to, path)) << to.x << " " << to.y << " " << to.z;
    EXPECT_FALSE(world.HasPath({60, 0, 0}, {0, 0, 0})) << "from off the mesh";

    // Walking there along the path keeps out of the wall.
    ASSERT_TRUE(agent.SetDestination({3, 2, 0}));
    for (int i = 0; i < 600; ++i) {
        Step();
        const Vector3 at = agent.transform().position();
        EXPECT_FALSE(at.x > -1.0f && at.x < 1.0f && at.y > -2.0f) << i;
    }
    EXPECT_LT(Flat(agent.transform().position(), {3, 2, 0}), 0.05f);
}

TEST_F(NavigationWorldTest, CrowdBeyondItsCapacityLeavesTheRestIdle) {
    CrowdSettings small;
    small.maxAgents = 2;
    ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({-10, -5}, {10, 5}), {}, small));
    NavMeshAgent& a = Agent({-5, 0, 0});
    NavMeshAgent& b = Agent({0, 0, 0});
    NavMeshAgent& c = Agent({5, 0, 0}, "third");
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(b.isOnNavMesh());
    EXPECT_FALSE(c.isOnNavMesh());
    EXPECT_TRUE(engine.Log().Contains("NavMeshAgent on \"third\": the crowd is full"));
    a.SetEnabled(false);  // a freed place is taken once the idle one is enabled again
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_TRUE(c.isOnNavMesh());
}

// A crowd that starts small grows as members come, up to its most: everyone keeps walking where it was
// going, obstacles included, and the one past the most stays idle.
TEST_F(NavigationWorldTest, CrowdGrowsUpToItsMost) {
    CrowdSettings growing;
    growing.initialAgents = 2;
    growing.maxAgents = 7;
    ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({-10, -5}, {10, 5}), {}, growing));
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 3; ++i) {
        walkers.push_back(&Agent({-8, -3.0f + 3.0f * static_cast<float>(i), 0}));
        ASSERT_TRUE(walkers.back()->SetDestination({8, -3.0f + 3.0f * static_cast<float>(i), 0}));
        Steps(20);  // on their way when the crowd grows under them
    }
    walkers.front()->SetEnabled(false);  // a free place in the middle
    NavMeshObstacle& standing = Obstacle({0, 3, 0});
    for (int i = 0; i < 5; ++i) walkers.push_back(&Agent({-8, 4.5f - 0.9f * static_cast<float>(i), 0}));
    EXPECT_TRUE(standing.inCrowd());
    EXPECT_TRUE(walkers[6]->isOnNavMesh());
    EXPECT_FALSE(walkers[7]->isOnNavMesh()) << "the eighth member (the first walker is off)";
    EXPECT_TRUE(engine.Log().Contains("the crowd is full (7 members)"));
    Steps(600);
    EXPECT_LT(Flat(walkers[1]->transform().position(), {8, 0, 0}), 0.1f);
    EXPECT_LT(Flat(walkers[2]->transform().position(), {8, 3, 0}), 0.5f) << "round the obstacle";
    EXPECT_GE(Flat(walkers[2]->transform().position(), {0, 3, 0}), 1.0f - 1e-3f);
}

TEST_F(NavigationWorldTest, ACrossingThrongKeepsItsBodiesApart) {
    // Two blocks of twenty walk through each other and past a fighter; the crowd alone lets bodies merge.
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * (6.0f + static_cast<float>(i / 2 % 4));
        const float y = -2.5f + static_cast<float>(i / 8) * 1.25f;
        walkers.push_back(&Agent({x, y, 0}));
        ASSERT_TRUE(walkers.back()->SetDestination({-x, -y, 0}));
    }
    Obstacle({0, 1, 0});
    float closest = 100;
    for (int step = 0; step < 400; ++step) {
        Step();
        for (size_t i = 0; i < walkers.size(); ++i)
            for (size_t j = i + 1; j < walkers.size(); ++j)
                closest = std::min(
                    closest, Flat(walkers[i]->transform().position(), walkers[j]->transform().position()));
    }
    EXPECT_GT(closest, 0.85f);  // radii sum to 1; a crush may squeeze a little
}

// Positions of a busy scene over 6 s, as raw bits.
std::vector<uint32_t> RunBusyScene() {
    Engine engine;
    NavigationWorld& world = NavigationWorld::Of(engine);
    NavMeshGeometry field = NavMeshGeometry::Rectangle({-10, -5}, {10, 5});
    field.AddBlockedBox({-1, -2, -2}, {1, 2, 1});
    world.Build(field);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        GameObject& object = engine.CreateGameObject("agent");
        object.transform().SetPosition({i % 2 ? 8.0f : -8.0f, -4.0f + 0.7f * i, 0});
        agents.push_back(&object.AddComponent<NavMeshAgent>());
        agents.back()->SetDestination({i % 2 ? -8.0f : 8.0f, 4.0f - 0.7f * i, 0});
    }
    engine.CreateGameObject("fighter").AddComponent<NavMeshObstacle>().transform().SetPosition({4, 0, 0});
    std::vector<uint32_t> bits;
    for (int step = 0; step < 300; ++step) {
        engine.Step(0.02);
        for (NavMeshAgent* agent : agents) {
            const Vector3 p = agent->transform().position();
            for (float f : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<uint32_t>(f));
        }
    }
    return bits;
}

TEST(NavigationDeterminismTest, IdenticalRunsGiveIdenticalPositions) {
    const std::vector<uint32_t> first = RunBusyScene();
    const std::vector<uint32_t> second = RunBusyScene();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_NE(std::vector<uint32_t>(first.begin(), first.begin() + 36),
              std::vector<uint32_t>(first.end() - 36, first.end()));  // and they did move
}

}  // namespace
}  // namespace varnhold::platform
