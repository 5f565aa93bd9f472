#pragma once
// A member of the current room as the room callbacks report it.
#include <cstdint>
#include <string>

namespace varnhold::platform {

struct RoomPlayer {
    int32_t actorNumber = 0;
    std::string nickName;
    bool isLocal = false;
};

}  // namespace varnhold::platform
