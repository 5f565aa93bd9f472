/*
 * Plays whole battles without a window and checks that the outcome depends on the seed and not on
 * the threads, and that a battle over its time limit is reported as an error. The first test runs
 * the same three seeds with one job and with three, then compares the reports pair by pair.
 */
#include <gtest/gtest.h>

#include <set>

#include "frontend/HeadlessBattle.h"
#include "frontend/Simulation.h"
#include "scenes/SceneDevice.h"

namespace varnhold {
namespace {

// Per-seed results are the same on one thread and on three, so each battle replays bit for bit on another
// engine and thread; different seeds play out differently.
TEST(Simulation, SameSeedSameBattleWhateverTheNumberOfThreads) {
    const auto assets = testing::SceneDevice::ShippedAssets();
    ASSERT_TRUE(assets);
    const Simulation::Result one = Simulation::Run(assets, {.battles = 3, .jobs = 1, .firstSeed = 5});
    const Simulation::Result three = Simulation::Run(assets, {.battles = 3, .jobs = 3, .firstSeed = 5});
    EXPECT_TRUE(one.errors.empty() && three.errors.empty());
    ASSERT_EQ(one.reports.size(), 3u);
    ASSERT_EQ(three.reports.size(), 3u);
    std::set<uint64_t> hashes;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(one.reports[i] && three.reports[i]) << i;
        BattleReport a = *one.reports[i];
        BattleReport b = *three.reports[i];
        // Reports stand in seed order (5, 6, 7) whichever thread finishes first, so equal indices
        // can be compared.
        EXPECT_EQ(a.seed, 5 + i);
        EXPECT_TRUE(a.SameOutcome(b)) << a.ToJsonLine() << "\n" << b.ToJsonLine();
        // Wall time differs from run to run; with it set to zero on both sides, the whole JSON
        // line has to match.
        a.wallSeconds = b.wallSeconds = 0;
        EXPECT_EQ(a.ToJsonLine(), b.ToJsonLine());
        hashes.insert(a.stateHash);
    }
    EXPECT_EQ(hashes.size(), 3u) << "three seeds, three different courses";
}

TEST(Simulation, ABattleThatOutlastsTheLimitIsGivenUpWithAnError) {
    const auto assets = testing::SceneDevice::ShippedAssets();
    ASSERT_TRUE(assets);
    // Five seconds are too few for this battle to end, so Run has to give up and name both the
    // limit and the seed.
    HeadlessBattle battle(assets, {.seed = 3, .autoplay = true, .maxBattleSeconds = 5});
    BattleReport report;
    std::string error;
    EXPECT_FALSE(battle.Run(report, error));
    EXPECT_NE(error.find("had not ended after 5 s"), std::string::npos) << error;
    EXPECT_NE(error.find("seed 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace varnhold
