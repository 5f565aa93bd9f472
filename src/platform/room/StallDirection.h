#pragma once
// Which of a client's messages a loopback stall holds back.
#include <cstdint>

namespace varnhold::platform {

enum class StallDirection : uint8_t {
    Outgoing,  // what the client sends: the other peers hear nothing from it
    Incoming,  // what reaches the client: it hears nothing from anyone
    Both,      // a cut connection
};

}  // namespace varnhold::platform
