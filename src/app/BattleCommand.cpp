/*
 * Copies the launch request into headless options, runs one battle on the loaded scenes and writes
 * the report to out or the error to err.
 */
#include "app/BattleCommand.h"

#include <ostream>
#include <random>
#include <string>

#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "frontend/HeadlessBattle.h"

namespace varnhold {

int BattleCommand::RunHeadless(const GameData& data, const LaunchRequest& request, std::ostream& out,
                               std::ostream& err) {
    // Without a seed each run draws one from the random device; a missing speed becomes 0.0, the
    // headless "as fast as possible" case.
    HeadlessOptions options{.type = request.type,
                            .seed = request.seed.value_or(std::random_device{}()),
                            .autoplay = request.autoplay,
                            .speed = request.speed.value_or(0.0),
                            .verbose = request.verbose};
    BattleReport report;
    std::string error;
    if (!HeadlessBattle(data.scenes, options).Run(report, error)) {
        err << "varnhold: " << error << "\n";
        return 1;
    }
    out << report.ToJsonLine() << "\n";
    return 0;
}

}  // namespace varnhold
