#pragma once
// `varnhold battle --headless`: one battle in virtual time, its result printed as one line of JSON; with
// `--type pvp --server URL`, one room battle against another program, paced to a shared multiple of real
// time.
#include <iosfwd>

namespace varnhold {

struct GameData;
struct LaunchRequest;

class BattleCommand {
public:
    // 0 when the battle ended (won or lost), 1 when it could not be set up or never ended.
    static int RunHeadless(const GameData& data, const LaunchRequest& request, std::ostream& out,
                           std::ostream& err);

private:
    // 2 when the server's settings are unusable (address, login file).
    static int RunOnline(const GameData& data, const LaunchRequest& request, std::ostream& out,
                         std::ostream& err);
};

}  // namespace varnhold
