#pragma once
// How a new room is set up: size, matchmaking visibility, properties and how long leaving players are kept.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/room/RemoteArg.h"

namespace varnhold::platform {

// Room properties by name; an ordered map, so encodings and comparisons do not depend on hashing.
using RoomProperties = std::map<std::string, RemoteArg>;

struct RoomOptions {
    int32_t maxPlayers = 0;  // 0: no limit
    bool isVisible = true;   // listed for random joins
    bool isOpen = true;      // accepts joins at all
    RoomProperties customRoomProperties;
    // Which of the properties random joins can match on.
    std::vector<std::string> customRoomPropertiesForLobby;
    // Whether a leaving player's networked objects and calls are removed from the room.
    bool cleanupCacheOnLeave = true;
    // How long a player who dropped out keeps a seat for rejoining.
    int32_t playerTtlMs = 0;

    // Whether a random join asking for this size (0: any) and these properties may pick the room: each
    // expected property must be listed for the lobby and have the expected value.
    bool Matches(const RoomProperties& expected, int32_t wantedPlayers) const {
        if (wantedPlayers > 0 && maxPlayers != wantedPlayers) return false;
        for (const auto& [key, value] : expected) {
            if (std::find(customRoomPropertiesForLobby.begin(), customRoomPropertiesForLobby.end(), key) ==
                customRoomPropertiesForLobby.end())
                return false;
            auto it = customRoomProperties.find(key);
            if (it == customRoomProperties.end() || it->second != value) return false;
        }
        return true;
    }
};

}  // namespace varnhold::platform
