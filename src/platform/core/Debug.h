#pragma once
// The game's debug log: lines go to the current engine's log sink (stderr when no engine steps).
#include <string_view>

namespace varnhold::platform {

class Debug {
public:
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace varnhold::platform
