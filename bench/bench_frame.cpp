// One engine frame with many behaviours and many waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/Awaitables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {

// Measures what one engine frame costs with 1000 objects, each running a behaviour and holding a
// coroutine that waits, so the figure is mostly calling updates and looking after sleeping
// routines.
class Spinner : public Behaviour {
public:
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
    float angle = 0;
};

Routine WaitLong(int* resumed) {
    for (;;) {
        // At 1/60 s a frame this wait lasts about 60000 frames, so a resumption is rare.
        co_await WaitForSeconds(1000.0);
        ++*resumed;
    }
}

void BM_FrameWithThousandBehavioursAndRoutines(benchmark::State& state) {
    Engine engine;
    int resumed = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& spinner = engine.CreateGameObject("spinner").AddComponent<Spinner>();
        spinner.StartCoroutine(WaitLong(&resumed));
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_FrameWithThousandBehavioursAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
