// One fixed step of 60 agents crossing the field both ways past blocked boxes and standing obstacles.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationWorld.h"

using namespace varnhold::platform;

namespace {

// Walks to one end, then back, setting its destination every fixed step as a walking unit does.
class Shuttle : public Behaviour {
public:
    Vector3 ends[2];
    int leg = 0;
    void FixedUpdate() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance + 0.1f) leg = 1 - leg;
        agent->SetDestination(ends[leg]);
    }
};

void Populate(Engine& engine) {
    NavMeshGeometry field = NavMeshGeometry::Rectangle({-20, -8}, {20, 8});
    for (float x : {-16.0f, 16.0f}) field.AddBlockedBox({x - 1.5f, -2, -3}, {x + 1.5f, 2, 1});  // castles
    for (float y : {-5.0f, 0.0f, 5.0f}) field.AddBlockedBox({-9, y - 0.5f, -3}, {-8, y + 0.5f, 1});  // towers
    NavigationWorld::Of(engine).Build(field);
    for (int i = 0; i < 60; ++i) {
        // Two columns of fifteen a side, one unit apart.
        const float y = -7.0f + static_cast<float>(i / 4);
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = (i / 2) % 2 ? 11.5f : 13.0f;
        GameObject& unit = engine.CreateGameObject("unit");
        unit.transform().SetPosition({x * side, y, 0});
        unit.AddComponent<NavMeshAgent>().stoppingDistance = 0.5f;
        auto& shuttle = unit.AddComponent<Shuttle>();
        shuttle.ends[0] = {-x * side, -y, 0};
        shuttle.ends[1] = {x * side, y, 0};
    }
    for (float y : {-3.0f, 3.0f})
        engine.CreateGameObject("fighter").AddComponent<NavMeshObstacle>().transform().SetPosition({2, y, 0});
}

void BM_NavigationFixedStepSixtyAgents(benchmark::State& state) {
    Engine engine;
    Populate(engine);
    for (int i = 0; i < 150; ++i) engine.Step(0.02);  // under way, in each other's paths
    for (auto _ : state) engine.Step(0.02);           // one frame of exactly one fixed step
}
BENCHMARK(BM_NavigationFixedStepSixtyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
