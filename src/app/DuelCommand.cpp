/*
 * Runs one headless duel from the launch request and prints one JSON line per peer, or the error
 * and exit code 1.
 */
#include "app/DuelCommand.h"

#include <ostream>
#include <random>
#include <string>

#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "frontend/HeadlessDuel.h"

namespace varnhold {

int DuelCommand::Run(const GameData& data, const LaunchRequest& request, std::ostream& out,
                     std::ostream& err) {
    DuelOptions options{.seed = request.seed.value_or(std::random_device{}()),
                        .autoplay = request.autoplay,
                        .delayMs = request.delayMs,
                        .loss = request.loss,
                        .verbose = request.verbose};
    // The time and length are dereferenced untested: the parser only lets a stalled peer through
    // with both, and a rejoining one with its time. A request built elsewhere must keep that rule.
    if (request.stallPeer)
        options.stall = DuelOptions::Stall{*request.stallPeer, *request.stallAt, *request.stallSeconds};
    if (request.rejoinPeer) options.rejoin = DuelOptions::Rejoin{*request.rejoinPeer, *request.rejoinAt};
    std::array<BattleReport, HeadlessDuel::kPeers> reports;
    std::string error;
    if (!HeadlessDuel(data.scenes, options).Run(reports, error)) {
        err << "varnhold: " << error << "\n";
        return 1;
    }
    // Reached only after a successful run, so a failed duel prints no reports.
    for (const BattleReport& report : reports) out << report.ToJsonLine() << "\n";
    return 0;
}

}  // namespace varnhold
