#pragma once
// `varnhold duel --headless`: two peers of one room battle in this process, one JSON line per peer.
#include <iosfwd>

namespace varnhold {

struct GameData;
struct LaunchRequest;

class DuelCommand {
public:
    // 0 when both peers' battles ended, 1 when the duel could not be set up or a peer never ended.
    static int Run(const GameData& data, const LaunchRequest& request, std::ostream& out, std::ostream& err);
};

}  // namespace varnhold
