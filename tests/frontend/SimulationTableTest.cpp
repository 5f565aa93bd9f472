/*
 * Formats a hand-made result of four battles, three finished and one failed, and looks for the
 * expected figures in the text. The reports are filled with small numbers whose means can be
 * worked out by hand. A failed battle is an empty report plus an error line.
 */
#include <gtest/gtest.h>

#include "frontend/SimulationTable.h"

namespace varnhold {
namespace {

BattleReport Played(uint64_t seed, const char* result, const char* ending, double seconds, int coins) {
    BattleReport report;
    report.seed = seed;
    report.result = result;
    report.ending = ending;
    report.battleSeconds = seconds;
    report.coins = coins;
    // The seed doubles as the unit count: 1, 2 and 3 give the mean of 2.00 expected below.
    report.self.units = static_cast<int>(seed);
    report.enemy.towers = 4;
    return report;
}

TEST(SimulationTable, SumsUpTheFinishedBattlesAndListsTheFailedOnes) {
    Simulation::Result result;
    result.reports = {Played(1, "win", "castle", 100, 300), Played(2, "lose", "time", 120, 0),
                      Played(3, "win", "time", 140, 200), std::nullopt};
    result.errors = {"seed 4: the battle had not ended"};
    result.wallSeconds = 2.0;
    const std::string table = SimulationTable::Format(result, {.battles = 4, .jobs = 2, .firstSeed = 1});
    const auto has = [&table](const std::string& text) {
        EXPECT_NE(table.find(text), std::string::npos) << "no \"" << text << "\" in\n" << table;
    };
    has("4 battles, seeds 1..4, jobs 2, player autoplay");
    has("failed: 1");
    has("seed 4: the battle had not ended");
    // Two wins among three finished battles; with the failed one counted it would be 50.0%.
    has("66.7%");
    has("endings: castle 1, time 2, leave 0");
    // 100, 120 and 140 s: the mean and the population's standard deviation.
    has("mean 120.0 s, std dev 16.3 s, shortest 100.0 s");
    // Only the first battle ended by a castle, and the player won it, so the fallen castle is the
    // bot's.
    has("castles fallen: player's 0, bot's 1");
    has("coins 166.7");
    has("units (mean)                2.00      0.00");
    has("towers built (mean)         0.00      4.00");
    // All battles count towards the rate, the finished ones' 360 s towards the speed.
    EXPECT_EQ(table.substr(table.rfind("battles=")),
              "battles=4 wall_s=2.000 battles_per_s=2.00 sim_speed=180x\n");
}

}  // namespace
}  // namespace varnhold
