#pragma once
// The stored connection settings of the room service: which application and where. Configuration, not code.
#include <string>

namespace varnhold::platform {

struct ServerSettings {
    std::string appId;
    std::string region;
    std::string serverAddress;  // empty: the service's default for the region
};

}  // namespace varnhold::platform
