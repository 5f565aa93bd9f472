#pragma once
// Why a create, join or random-join request failed, as reported to the failure callbacks with a message.
#include <cstdint>

namespace varnhold::platform {

enum class RoomErrorCode : uint8_t {
    NoMatchFound,      // random join: no open room fits the expected properties
    RoomDoesNotExist,  // join or rejoin: the room is gone
    RoomFull,
    RoomClosed,
    RoomNameTaken,
    NotAvailable,  // the client cannot hold rooms (offline)
};

}  // namespace varnhold::platform
