/*
 * Turns a parsed launch request into the options of one battle, runs it and reports the outcome as
 * an exit code. RunHeadless is the entry and passes room battles on to RunOnline, which first
 * loads the server's settings. Results go to `out` and failures to `err`, so the JSON line can be
 * read by another program without messages mixed in.
 */
#include "app/BattleCommand.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "frontend/HeadlessBattle.h"
#include "frontend/OnlineBattle.h"
#include "platform/room/NatsRoomConfig.h"

namespace varnhold {

int BattleCommand::RunHeadless(const GameData& data, const LaunchRequest& request, std::ostream& out,
                               std::ostream& err) {
    // Branches before any local options are built, since a room battle has its own options and
    // defaults.
    if (request.type == BattleType::PvP) return RunOnline(data, request, out, err);
    // A missing seed is drawn from the random device; a missing speed becomes 0, meaning as fast
    // as possible.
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

int BattleCommand::RunOnline(const GameData& data, const LaunchRequest& request, std::ostream& out,
                             std::ostream& err) {
    std::string error;
    const std::optional<platform::NatsRoomConfig> config =
        platform::NatsRoomConfig::Load(request.server, error);
    if (!config) {
        err << "varnhold: --server: " << error << "\n";
        return 2;
    }
    // Unlike a local battle, a missing speed here means real time, 1.0.
    OnlineOptions options{.seed = request.seed.value_or(std::random_device{}()),
                          .autoplay = request.autoplay,
                          .speed = request.speed.value_or(1.0),
                          .verbose = request.verbose};
    // The parser accepts the two drop values only as a pair, so dropSeconds is read without its
    // own test.
    if (request.dropAt) options.drop = OnlineOptions::Drop{*request.dropAt, *request.dropSeconds};
    // The line is out before the connection closes: what follows it is only the goodbye to the server.
    OnlineBattle battle(data.scenes, *config, options, err);
    BattleReport report;
    if (!battle.Run(report, error)) {
        err << "varnhold: " << error << "\n";
        return 1;
    }
    out << report.ToJsonLine() << "\n" << std::flush;
    return 0;
}

}  // namespace varnhold
