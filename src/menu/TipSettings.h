#pragma once
// The tips the search and reconnect windows rotate through (data/tips.json).
#include <string>
#include <vector>

namespace varnhold {

struct TipSettings {
    std::vector<std::string> Tips;
};

}  // namespace varnhold
