/*
 * Turns a batch's result into text. Format writes a heading and the failure messages, then hands
 * pointers to the finished reports to Summary, and ends with the Throughput line. Summary builds
 * its rows from small helpers that take a lambda or member pointer picking the figure, so
 * averaging and counting are written once. The pointers refer into the caller's result, which must
 * stay unchanged while the text is made.
 */
#include "frontend/SimulationTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace varnhold {

namespace {
using Reports = std::vector<const BattleReport*>;

struct Spread {
    double mean = 0;
    double deviation = 0;  // population standard deviation
};

// Makes two passes, so `value` runs twice per report and must give the same figure both times. For
// 10 and 20 the mean is 15, the squares sum to 50 and the deviation is sqrt(50 / 2) = 5.
Spread SpreadOf(const Reports& reports, const std::function<double(const BattleReport&)>& value) {
    Spread spread;
    if (reports.empty()) return spread;
    for (const BattleReport* report : reports) spread.mean += value(*report);
    spread.mean /= static_cast<double>(reports.size());
    double squares = 0;
    for (const BattleReport* report : reports) squares += std::pow(value(*report) - spread.mean, 2.0);
    spread.deviation = std::sqrt(squares / static_cast<double>(reports.size()));
    return spread;
}

double MeanOf(const Reports& reports, const std::function<double(const BattleReport&)>& value) {
    return SpreadOf(reports, value).mean;
}

int CountOf(const Reports& reports, const std::function<bool(const BattleReport&)>& test) {
    int count = 0;
    for (const BattleReport* report : reports) count += test(*report) ? 1 : 0;
    return count;
}

// 3 of 4 gives 75; an empty whole gives 0 instead of dividing by zero.
double Percent(int part, size_t whole) {
    return whole == 0 ? 0.0 : 100.0 * part / static_cast<double>(whole);
}

// The member pointer reads the same counter from both sides of a report, so the two columns cannot
// show different fields.
std::string SideRow(const Reports& done, const char* what, int BattleReport::Side::*field) {
    const double own = MeanOf(done, [field](const BattleReport& r) { return r.self.*field; });
    const double bot = MeanOf(done, [field](const BattleReport& r) { return r.enemy.*field; });
    return fmt::format("  {:<22}{:>10.2f}{:>10.2f}\n", what, own, bot);
}

std::string Summary(const Reports& done) {
    const int wins = CountOf(done, [](const BattleReport& r) { return r.result == "win"; });
    // Any result other than "win" counts as a loss, so the two columns add up to the finished
    // battles.
    const int losses = static_cast<int>(done.size()) - wins;
    const auto ending = [&done](const char* name) {
        return CountOf(done, [name](const BattleReport& r) { return r.ending == name; });
    };
    const Spread length = SpreadOf(done, [](const BattleReport& r) { return r.battleSeconds; });
    std::string text;
    text += fmt::format("  {:<22}{:>10}{:>10}\n", "", "player", "bot");
    text += fmt::format("  {:<22}{:>10}{:>10}\n", "wins", wins, losses);
    text += fmt::format("  {:<22}{:>9.1f}%{:>9.1f}%\n", "win rate", Percent(wins, done.size()),
                        Percent(losses, done.size()));
    text += SideRow(done, "towers built (mean)", &BattleReport::Side::towers);
    text += SideRow(done, "merges (mean)", &BattleReport::Side::merges);
    text += SideRow(done, "units (mean)", &BattleReport::Side::units);
    text += SideRow(done, "castle hp left (mean)", &BattleReport::Side::castleHp);
    text += fmt::format("  endings: castle {}, time {}, leave {}\n", ending("castle"), ending("time"),
                        ending("leave"));
    // Splits the castle endings by who lost: with 7 such endings, 2 of them not wins, the row
    // shows 2 for the player and 5 for the bot.
    const int ownFell =
        CountOf(done, [](const BattleReport& r) { return r.ending == "castle" && r.result != "win"; });
    text += fmt::format("  castles fallen: player's {}, bot's {}\n", ownFell, ending("castle") - ownFell);
    const auto shortest = std::min_element(done.begin(), done.end(), [](const auto* a, const auto* b) {
        return a->battleSeconds < b->battleSeconds;
    });
    // Dereferencing `shortest` needs at least one report, which Format ensures before calling.
    text += fmt::format("  battle length: mean {:.1f} s, std dev {:.1f} s, shortest {:.1f} s\n", length.mean,
                        length.deviation, (*shortest)->battleSeconds);
    text += fmt::format("  player's rewards (mean): coins {:.1f}, gems {:.2f}\n",
                        MeanOf(done, [](const BattleReport& r) { return r.coins; }),
                        MeanOf(done, [](const BattleReport& r) { return r.gems; }));
    return text;
}

Reports Finished(const Simulation::Result& result) {
    Reports done;
    for (const auto& report : result.reports)
        if (report) done.push_back(&*report);
    return done;
}
}  // namespace

std::string SimulationTable::Format(const Simulation::Result& result, const Simulation::Options& options) {
    const Reports done = Finished(result);
    std::string text = fmt::format("{} battles, seeds {}..{}, jobs {}, player {}\n", result.reports.size(),
                                   options.firstSeed, options.firstSeed + result.reports.size() - 1,
                                   options.jobs, Simulation::NameOf(options.self));
    if (!result.errors.empty()) {
        text += fmt::format("  failed: {}\n", result.errors.size());
        for (const std::string& error : result.errors) text += "    " + error + "\n";
    }
    if (!done.empty()) text += Summary(done);
    return text + Throughput(result) + "\n";
}

std::string SimulationTable::Throughput(const Simulation::Result& result) {
    double simulated = 0;
    for (const auto& report : result.reports)
        if (report) simulated += report->battleSeconds;
    // A zero, negative or NaN time becomes 0, and the rates below then print as 0.
    const double wall = result.wallSeconds > 0 ? result.wallSeconds : 0;
    // Failed battles count here but add nothing to `simulated`: 4 battles in 2 s, 3 of them
    // finished at 60 s each, give 2.00 per second and 90x.
    const double perSecond = wall > 0 ? static_cast<double>(result.reports.size()) / wall : 0;
    const double speed = wall > 0 ? simulated / wall : 0;
    return fmt::format("battles={} wall_s={:.3f} battles_per_s={:.2f} sim_speed={:.0f}x",
                       result.reports.size(), wall, perSecond, speed);
}

}  // namespace varnhold
