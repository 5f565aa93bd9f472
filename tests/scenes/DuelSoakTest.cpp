/*
 * Plays a hundred complete duels between two headless peers, with faults drawn from the seed of
 * each duel, and checks that both peers report the same ending and compatible results. A small
 * pool of threads takes duel numbers from a shared counter and stores each outcome in its own
 * slot. The main thread judges the outcomes after the join, so the assertions run in one thread
 * and in seed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SceneDevice.h"
#include "frontend/HeadlessDuel.h"
#include "platform/random/Random.h"

namespace varnhold::testing {
namespace {

constexpr uint64_t kDuels = 100;

// A duel's faults drawn from its seed: a stall shorter or longer than the 20 s limit, a dropped
// connection, a delay, and 1 % of the messages lost.
DuelOptions Faults(uint64_t seed) {
    // The faults depend on nothing but the seed, so a failing duel can be repeated from the number
    // in the trace. The draws are taken in a fixed order: adding or moving one changes the later
    // faults of the same seed.
    platform::Random draw(seed * 7919 + 1);
    DuelOptions options{.seed = seed, .autoplay = true, .delayMs = draw.Range(0.0f, 150.0f), .loss = 0.01};
    if (draw.Range(0, 3) != 0)
        options.stall =
            DuelOptions::Stall{draw.Range(1, 3), draw.Range(5.0f, 150.0f), draw.Range(2.0f, 35.0f)};
    if (draw.Range(0, 3) == 0)
        options.rejoin = DuelOptions::Rejoin{draw.Range(1, 3), draw.Range(5.0f, 150.0f)};
    return options;
}

struct Outcome {
    uint64_t seed = 0;
    std::string error;
    std::array<BattleReport, HeadlessDuel::kPeers> reports;
};

// Long: run it with VARNHOLD_SOAK=1 (README, Tests).
TEST(DuelSoak, HundredSeededDuelsWithStallsRejoinsDelayAndLossAllEndAndThePeersAgree) {
    if (std::getenv("VARNHOLD_SOAK") == nullptr) GTEST_SKIP() << "set VARNHOLD_SOAK=1 to run the soak";
    const auto assets = SceneDevice::ShippedAssets();
    // Sized before the threads start and not resized afterwards, so workers can write to different
    // elements without a lock.
    std::vector<Outcome> outcomes(kDuels);
    std::atomic<uint64_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker. Index 0 plays seed 1 and index 99
        // plays seed 100; a worker that draws 100 or more stops.
        for (uint64_t i = next++; i < kDuels; i = next++) {
            Outcome& outcome = outcomes[i];
            outcome.seed = i + 1;
            HeadlessDuel(assets, Faults(outcome.seed)).Run(outcome.reports, outcome.error);
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the lower bound still gives
    // one worker.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 5u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();

    int decided = 0, ties = 0, byLeave = 0;
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.seed);
        // Ends the test at the first duel that failed to run, before its reports are compared.
        ASSERT_TRUE(outcome.error.empty()) << outcome.error;
        const BattleReport& first = outcome.reports[0];
        const BattleReport& second = outcome.reports[1];
        const std::string both = first.ToJsonLine() + "\n" + second.ToJsonLine();
        EXPECT_EQ(first.ending, second.ending) << both;
        if (first.ending == "leave") ++byLeave;
        if (first.result != second.result) {
            ++decided;
            continue;
        }
        // Equal castles when the clock runs out: both lose, as on each side alone.
        EXPECT_EQ(first.result, "lose") << both;
        EXPECT_EQ(first.ending, "time") << both;
        // Compares the castles' shares of health by cross-multiplying, which avoids rounding: 50
        // of 100 against 100 of 200 gives 10000 on both sides. The widening to 64 bits keeps the
        // products from overflowing.
        EXPECT_EQ(int64_t{first.self.castleHp} * first.enemy.castleMaxHp,
                  int64_t{first.enemy.castleHp} * first.self.castleMaxHp)
            << both;
        ++ties;
    }
    std::printf("%llu duels: %d with one winner, %d ties on time lost by both, %d ended by leave\n",
                static_cast<unsigned long long>(kDuels), decided, ties, byLeave);
}

}  // namespace
}  // namespace varnhold::testing
