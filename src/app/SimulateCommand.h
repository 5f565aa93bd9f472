#pragma once
// `varnhold simulate`: many autoplayed headless battles on all cores, summed up in a table.
#include <iosfwd>

namespace varnhold {

struct GameData;
struct LaunchRequest;

class SimulateCommand {
public:
    // 0 when every battle ended, 1 when one failed (the table lists it).
    static int Run(const GameData& data, const LaunchRequest& request, std::ostream& out);
};

}  // namespace varnhold
