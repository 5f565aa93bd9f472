/*
 * Runs walkers against each other and against standing obstacles and checks after every step, not
 * just at the end, that bodies keep the sum of their radii apart. The scenes grow from two walkers
 * meeting head-on, through one obstacle that is switched off or moved, to a crowd of both. The
 * last test puts an agent and an obstacle on the same object and switches between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshObstacle.h"

namespace varnhold::platform {
namespace {

class NavMeshObstacleTest : public testing::NavFixture {
protected:
    // The widest sideways swerve of a walk to (7, 0), failing if the walker ever enters the obstacle.
    float Swerve(NavMeshAgent& walker, const NavMeshObstacle* obstacle) {
        float widest = 0;
        // 400 steps of 0.02 s make 8 s, ample for the 14 units from x = -7 to 7 at the default 3.5
        // per second.
        for (int i = 0; i < 400; ++i) {
            Step();
            const Vector3 at = walker.transform().position();
            // The straight walk runs along y = 0, so the distance from that line is the swerve.
            widest = std::max(widest, std::fabs(at.y));
            // Null means that nothing stands in the way, and only the swerve and the arrival are
            // checked.
            if (obstacle) {
                const Vector2 centre = obstacle->transform().position().xy();
                EXPECT_GE(Vector2::Distance(at.xy(), centre), walker.radius + obstacle->radius - 1e-3f) << i;
            }
        }
        EXPECT_LT(Vector2::Distance(walker.transform().position().xy(), {7, 0}), 0.1f);
        return widest;
    }
};

TEST_F(NavMeshObstacleTest, WalkersPassHeadOnWithoutOverlapping) {
    NavMeshAgent& a = Agent({-8, 0, 0}, "a");
    NavMeshAgent& b = Agent({8, 0, 0}, "b");
    ASSERT_TRUE(a.SetDestination({8, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-8, 0, 0}));
    float closest = 100;
    for (int i = 0; i < 500; ++i) {
        Step();
        // Taken every step, since the two are near each other only for a moment in the middle of
        // the walk.
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
    }
    EXPECT_GE(closest, a.radius + b.radius - 0.01f) << closest;
    EXPECT_LT(Flat(a.transform().position(), {8, 0, 0}), 0.1f);
    EXPECT_LT(Flat(b.transform().position(), {-8, 0, 0}), 0.1f);
}

TEST_F(NavMeshObstacleTest, WalkerSteersAroundAnObstacleOnItsLineAndNeverEntersIt) {
    NavMeshObstacle& obstacle = Obstacle({0, 0, 0}, 0.6f);
    EXPECT_TRUE(obstacle.inCrowd());
    NavMeshAgent& walker = Agent({-7, 0, 0});
    ASSERT_TRUE(walker.SetDestination({7, 0, 0}));
    // Radii of 0.5 and 0.6 force the walker at least 1.1 off the line as it passes x = 0, so 0.5
    // is a loose bound.
    EXPECT_GT(Swerve(walker, &obstacle), 0.5f);
    // Switched off, it no longer bends the walk.
    obstacle.SetEnabled(false);
    EXPECT_FALSE(obstacle.inCrowd());
    // The warp drops the path, so the destination has to be set again afterwards.
    ASSERT_TRUE(walker.Warp({-7, 0, 0}));
    ASSERT_TRUE(walker.SetDestination({7, 0, 0}));
    EXPECT_LT(Swerve(walker, nullptr), 0.01f);
}

TEST_F(NavMeshObstacleTest, AWalkerAimedAtAnObstacleStopsAgainstItAndTheObstacleFollowsItsObject) {
    NavMeshObstacle& obstacle = Obstacle({3, 0, 0});
    NavMeshAgent& walker = Agent({-6, 0.05f, 0});
    ASSERT_TRUE(walker.SetDestination({3, 0, 0}));  // its own target, as a unit walks at a fighting one
    for (int i = 0; i < 400; ++i) {
        Step();
        EXPECT_GE(Flat(walker.transform().position(), obstacle.transform().position()), 1.0f - 1e-3f) << i;
    }
    // The second walk leads past the new place. Its check measures from the fixed point (-3, 0),
    // so it holds only if the crowd's body moved along with the object.
    obstacle.transform().SetPosition({-3, 0, 0});
    ASSERT_TRUE(walker.Warp({-6, 0.05f, 0}));
    ASSERT_TRUE(walker.SetDestination({6, 0.05f, 0}));
    for (int i = 0; i < 400; ++i) {
        Step();
        EXPECT_GE(Flat(walker.transform().position(), {-3, 0, 0}), 1.0f - 1e-3f) << i;
    }
}

// Enough obstacles that each walker only looks at those near it: walkers aimed at their centres from
// every side, some squeezed between two, still never end a step inside one.
TEST_F(NavMeshObstacleTest, ManyObstaclesAndWalkersAimedAtThem) {
    std::vector<NavMeshObstacle*> standing;
    // Two rows of twelve, at y = -1.5 and 1.5, with x running from -9 to 3.1. Neighbours are 1.1
    // apart and 0.9 wide, which leaves a gap of 0.2 that a walker 0.6 wide cannot pass.
    for (int i = 0; i < 24; ++i)
        standing.push_back(
            &Obstacle({-9.0f + 1.1f * static_cast<float>(i % 12), i < 12 ? -1.5f : 1.5f, 0}, 0.45f));
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 24; ++i) {
        // Walkers start alternately below and above the rows, with x from -9.2 to 9.2.
        NavMeshAgent& walker = Agent({-9.2f + 0.8f * static_cast<float>(i), i % 2 ? 4.0f : -4.0f, 0});
        walker.radius = 0.3f;
        // 7 and 24 share no factor, so i * 7 modulo 24 hits each obstacle once: 0, 7, 14, 21, 4
        // and so on.
        ASSERT_TRUE(walker.SetDestination(
            standing[static_cast<size_t>(i * 7) % standing.size()]->transform().position()));
        walkers.push_back(&walker);
    }
    for (int step = 0; step < 300; ++step) {
        Step();
        // All 576 pairs are checked each step. ASSERT ends the test at the first overlap instead
        // of repeating the failure for every later step.
        for (const NavMeshAgent* walker : walkers)
            for (const NavMeshObstacle* obstacle : standing)
                ASSERT_GE(Flat(walker->transform().position(), obstacle->transform().position()),
                          walker->radius + obstacle->radius - 1e-3f)
                    << "step " << step;
    }
}

TEST_F(NavMeshObstacleTest, AgentAndObstacleOnOneObjectNeverMeetEachOther) {
    // A unit that fights turns its agent off and its obstacle on, and back when it walks again.
    NavMeshAgent& unit = Agent({-6, 0, 0});
    // Both components are enabled here, yet the obstacle stays out of the crowd while the agent is
    // in it. Otherwise the unit would have to avoid a body at its own centre.
    auto& own = unit.gameObject().AddComponent<NavMeshObstacle>();
    ASSERT_TRUE(unit.SetDestination({6, 0, 0}));
    Steps(300);
    EXPECT_FALSE(own.inCrowd());
    EXPECT_NEAR(unit.transform().position().x, 6, 0.05f);
    unit.SetEnabled(false);
    // The obstacle is given one step to take the agent's place in the crowd before it is checked.
    Step();
    EXPECT_TRUE(own.inCrowd());
    own.SetEnabled(false);
    unit.SetEnabled(true);
    ASSERT_TRUE(unit.SetDestination({-6, 0, 0}));
    Steps(300);
    EXPECT_NEAR(unit.transform().position().x, -6, 0.05f);
}

}  // namespace
}  // namespace varnhold::platform
