// Cost of one tween update with a thousand tweens running, as a busy menu or battle would have.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "platform/tween/TweenManager.h"

using namespace varnhold::platform;

namespace {

constexpr int kTweens = 1000;

void StartTweens(TweenManager& tweens, std::vector<float>& values, std::vector<Vector3>& positions) {
    for (int i = 0; i < kTweens; ++i) {
        float* f = &values[i];
        Vector3* p = &positions[i];
        // Half floats, half positions; endless back and forth so they never finish while measured.
        if (i % 2 == 0) {
            tweens.To([f] { return *f; }, [f](float v) { *f = v; }, 1.0f, 0.5f + 0.001f * i)
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            tweens.To([p] { return *p; }, [p](Vector3 v) { *p = v; }, Vector3(1.0f, 2.0f, 3.0f), 0.7f)
                .SetEase(Ease::OutBack)
                .SetLoops(-1, LoopType::Restart);
        }
    }
}

void BM_TweenUpdate1000(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kTweens);
    std::vector<Vector3> positions(kTweens);
    StartTweens(tweens, values, positions);
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["heap_growth_bytes"] = static_cast<double>(mallinfo2().uordblks - heapBefore);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate1000);

}  // namespace

BENCHMARK_MAIN();
