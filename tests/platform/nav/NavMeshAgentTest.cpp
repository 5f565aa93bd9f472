#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/NavCoordinates.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshAgent.h"

namespace varnhold::platform {
namespace {

using NavMeshAgentTest = testing::NavFixture;

// Sets its agent's destination every fixed step, as a walking unit does.
class Chaser : public Behaviour {
public:
    Vector3 goal;
    void FixedUpdate() override { GetComponent<NavMeshAgent>()->SetDestination(goal); }
};

TEST_F(NavMeshAgentTest, WalksToTheDestinationAndStopsWithinTheStoppingDistance) {
    for (float stop : {0.0f, 1.0f, 2.5f}) {
        NavMeshAgent& agent = Agent({-8, 2, 0});
        agent.stoppingDistance = stop;
        auto& chaser = agent.gameObject().AddComponent<Chaser>();
        chaser.goal = {7, -3, 0};
        Steps(400);  // 8 s for about 16 units at 3.5 per second
        const Vector3 at = agent.transform().position();
        EXPECT_LE(Flat(at, chaser.goal), std::max(stop, 0.05f) + 1e-3f) << stop;
        EXPECT_GE(Flat(at, chaser.goal), stop - 0.1f) << stop;  // it stopped rather than walked on
        EXPECT_NEAR(at.z, 0, 0.01f);
        EXPECT_LE(agent.remainingDistance(), std::max(stop, 0.05f) + 1e-3f);
        // Standing: a destination set again every step does not make it creep on.
        Steps(100);
        EXPECT_EQ(agent.transform().position(), at) << stop;
        EXPECT_EQ(agent.velocity(), Vector3::zero());
        engine.Destroy(&agent.gameObject());
        Step();
    }
}

TEST_F(NavMeshAgentTest, NeverFasterThanItsSpeedAndFacesWhereItGoes) {
    NavMeshAgent& agent = Agent({-9, 0, 0});
    agent.speed = 2.0f;
    agent.angularSpeed = 720.0f;
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    float fastest = 0;
    Vector3 last = agent.transform().position();
    for (int i = 0; i < 500; ++i) {  // 17 units at 2 per second
        Step();
        const Vector3 now = agent.transform().position();
        EXPECT_LE(agent.velocity().magnitude(), 2.0f * (1 + 1e-5f));
        EXPECT_LE(Vector3::Distance(now, last), 2.0f * kStep * (1 + 1e-4f));
        fastest = std::max(fastest, agent.velocity().magnitude());
        last = now;
    }
    EXPECT_GT(fastest, 1.95f);  // it does reach its speed
    EXPECT_NEAR(agent.transform().position().x, 8, 0.06f);
    // Turned about the field's up axis towards +x, its up still the field's up.
    const Vector3 forward = agent.transform().forward();
    const Vector3 up = agent.transform().up();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    EXPECT_NEAR(up.z, -1, 1e-3f);
}

TEST_F(NavMeshAgentTest, DisablingStopsItInPlaceAndReenablingSnapsItBack) {
    NavMeshAgent& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Steps(50);
    ASSERT_GT(agent.velocity().magnitude(), 1.0f);
    agent.SetEnabled(false);
    const Vector3 left = agent.transform().position();
    Steps(50);
    EXPECT_EQ(agent.transform().position(), left);
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, 0}));
    // Lifted off the field while off; enabling puts it back on the surface, with no destination.
    agent.transform().SetPosition({left.x, 1, -1.2f});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().z, 0, 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 1, 1e-4f);
    EXPECT_EQ(agent.remainingDistance(), 0);
    const Vector3 back = agent.transform().position();
    Steps(20);
    EXPECT_EQ(agent.transform().position(), back);
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesAndKeepsThePath) {
    NavMeshAgent& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Steps(60);
    agent.isStopped = true;
    Steps(50);  // 3.5 / 8 s of braking and then some
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    const Vector3 held = agent.transform().position();
    Steps(10);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_NEAR(agent.remainingDistance(), 8 - held.x, 0.05f);
    agent.isStopped = false;
    Steps(400);
    EXPECT_NEAR(agent.transform().position().x, 8, 0.05f);
}

TEST_F(NavMeshAgentTest, OffTheMeshItIsReportedAndIdleUntilMovedOn) {
    NavMeshAgent& agent = Agent({60, 60, 0}, "stray");
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(engine.Log().Contains("NavMeshAgent on \"stray\" is not close enough to the navmesh"));
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    NavMeshPath path;
    EXPECT_FALSE(agent.CalculatePath({0, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    engine.Log().Clear();
    Steps(10);
    EXPECT_EQ(agent.transform().position(), Vector3(60, 60, 0));
    EXPECT_TRUE(engine.Log().Lines().empty());     // reported once, not every step
    agent.transform().SetPosition({10.3f, 0, 0});  // just past the edge: snapped inside
    Step();
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(agent.transform().position().x, 10);
    // Bad calls are refused, not crashed on.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    EXPECT_FALSE(agent.Warp({0, nan, 0}));
    agent.speed = nan;
    agent.radius = -1;
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
    Steps(10);
    EXPECT_TRUE(NavCoordinates::IsFinite(agent.transform().position()));
}

TEST_F(NavMeshAgentTest, MovingTheObjectOrWarpingMovesTheAgent) {
    NavMeshAgent& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Steps(10);
    agent.transform().SetPosition({0, 3, 0});  // by hand: the walk goes on from there
    Steps(400);
    EXPECT_NEAR(agent.transform().position().x, 8, 0.05f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.05f);
    ASSERT_TRUE(agent.Warp({-5, -2, -0.5f}));  // a warp drops the path
    EXPECT_NEAR(agent.transform().position().x, -5, 1e-4f);
    EXPECT_NEAR(agent.transform().position().z, 0, 0.01f);
    EXPECT_EQ(agent.remainingDistance(), 0);
    Steps(20);
    EXPECT_NEAR(agent.transform().position().x, -5, 1e-4f);
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshArePlacedWhenItIsBuilt) {
    world.Clear();
    NavMeshAgent& agent = Agent({1, 1, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 1, 0}));
    ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({-10, -5}, {10, 5})));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 1, 0}));
}

// A body standing beside the goal must not hold a walker off its stopping distance: it goes round and
// stops there at a walk, as a soldier reaching his enemy would.
TEST_F(NavMeshAgentTest, ABodyBesideTheGoalDoesNotHoldTheWalkerOff) {
    Obstacle({0, 0, 0});
    NavMeshAgent& agent = Agent({-6, 0, 0});
    agent.speed = 3.0f;
    agent.stoppingDistance = 1.5f;
    auto& chaser = agent.gameObject().AddComponent<Chaser>();
    chaser.goal = {1, 0, 0};
    int steps = 0;
    while (steps < 500 &&
           !(agent.hasPath() && agent.remainingDistance() <= 1.5f && agent.velocity() == Vector3::zero())) {
        Step();
        ++steps;
    }
    EXPECT_LE(steps * kStep, 3.0) << "about 6.5 to walk at 3 per second";
    const Vector3 at = agent.transform().position();
    EXPECT_LE(Flat(at, chaser.goal), 1.5f + 1e-3f);
    EXPECT_GE(Flat(at, chaser.goal), 1.4f);
    EXPECT_GE(Flat(at, {0, 0, 0}), 0.95f) << "it went round the body";
    Steps(100);
    EXPECT_EQ(agent.transform().position(), at) << "settled, it is not pushed off again";
}

}  // namespace
}  // namespace varnhold::platform
