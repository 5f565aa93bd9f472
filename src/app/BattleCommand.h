#pragma once
// `varnhold battle --headless`: one battle in virtual time, its result printed as one line of JSON.
#include <iosfwd>

namespace varnhold {

struct GameData;
struct LaunchRequest;

class BattleCommand {
public:
    // 0 when the battle ended (won or lost), 1 when it could not be set up or never ended.
    static int RunHeadless(const GameData& data, const LaunchRequest& request, std::ostream& out,
                           std::ostream& err);
};

}  // namespace varnhold
