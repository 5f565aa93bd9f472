/*
 * Runs a batch of battles across threads and gathers the outcomes by index. Run sizes one report
 * slot and one failure slot per battle, starts the helper threads and then works itself; Work
 * claims indices from the shared counter, plays a fresh engine for each and fills one of its two
 * slots. Because slots are sized up front and each is claimed once, no lock is needed, and reports
 * stay in seed order whichever thread finishes first.
 */
#include "frontend/Simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "frontend/HeadlessBattle.h"

namespace varnhold {

namespace {
// Takes battles off a shared counter until none are left; each slot is written by one thread only.
void Work(const std::shared_ptr<const SceneAssets>& assets, const Simulation::Options& options,
          std::atomic<int>& next, Simulation::Result& result, std::vector<std::string>& failures) {
    // next++ hands each index to one thread; a thread stops at its first index past the end.
    for (int i = next++; i < options.battles; i = next++) {
        const auto index = static_cast<size_t>(i);
        HeadlessOptions battle{.seed = options.firstSeed + index,
                               .autoplay = options.self != Simulation::Self::Idle,
                               .autoplayTowers = options.self != Simulation::Self::NoTowers};
        BattleReport report;
        std::string error;
        if (HeadlessBattle(assets, battle).Run(report, error))
            result.reports[index] = std::move(report);
        else
            failures[index] = fmt::format("seed {}: {}", battle.seed, error);
    }
}
}  // namespace

Simulation::Result Simulation::Run(const std::shared_ptr<const SceneAssets>& assets, const Options& options) {
    Result result;
    const int battles = std::max(options.battles, 0);
    result.reports.resize(static_cast<size_t>(battles));
    std::vector<std::string> failures(static_cast<size_t>(battles));
    // The inner max keeps the bounds valid with no battles; 8 jobs for 3 battles become 3.
    const int jobs = std::clamp(options.jobs, 1, std::max(battles, 1));
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    std::vector<std::jthread> threads;
    try {
        // Counts from 1 because the calling thread is the remaining worker.
        for (int j = 1; j < jobs; ++j)
            threads.emplace_back([&] { Work(assets, options, next, result, failures); });
    } catch (const std::system_error&) {
        // The system gave fewer threads than asked: the ones made share the battles.
    }
    Work(assets, options, next, result, failures);
    // Must come before the clock and the failures are read, since helpers may still be playing.
    threads.clear();  // joins
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (std::string& failure : failures)
        if (!failure.empty()) result.errors.push_back(std::move(failure));
    return result;
}

const char* Simulation::NameOf(Self self) {
    switch (self) {
        case Self::Autoplay:
            return "autoplay";
        case Self::NoTowers:
            return "no-towers";
        case Self::Idle:
            return "idle";
    }
    return "unknown";
}

}  // namespace varnhold
