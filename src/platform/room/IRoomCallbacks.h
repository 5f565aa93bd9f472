#pragma once
// Listener of the room service's callbacks; every method does nothing unless overridden.
#include <string>

#include "platform/room/DisconnectCause.h"
#include "platform/room/RoomErrorCode.h"
#include "platform/room/RoomPlayer.h"

namespace varnhold::platform {

class IRoomCallbacks {
public:
    virtual ~IRoomCallbacks() = default;

    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnCreateRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    // Also a failed rejoin after a reconnection.
    virtual void OnJoinRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
};

}  // namespace varnhold::platform
