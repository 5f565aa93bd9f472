#pragma once
// The room service as the game sees it: connection, matchmaking, room state, networked objects, remote calls.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/RemoteArg.h"
#include "platform/room/RoomHooks.h"
#include "platform/room/RoomOptions.h"
#include "platform/room/RoomView.h"
#include "platform/room/ServerSettings.h"

namespace varnhold::platform {

// Requests answer at once only whether they could be issued; their outcome arrives through the callbacks,
// which are raised from Tick on the main thread, never from inside the request.
class RoomClient {
public:
    virtual ~RoomClient() = default;

    // --- settings, applied by the next connection
    virtual void SetGameVersion(std::string version) = 0;
    virtual const std::string& GameVersion() const = 0;
    // How often an unacknowledged message is resent before the connection counts as lost.
    virtual void SetResendLimit(int32_t resends) = 0;
    virtual int32_t ResendLimit() const = 0;
    // Whether the master client's scene loads are followed by every room member.
    virtual void SetAutomaticallySyncScene(bool on) = 0;
    virtual bool AutomaticallySyncScene() const = 0;

    // --- connection and matchmaking
    virtual bool ConnectUsingSettings(const ServerSettings& settings) = 0;
    virtual bool JoinLobby() = 0;
    // Joins an open visible room whose lobby properties equal `expected`, with room for at most maxPlayers.
    virtual bool JoinRandomRoom(const RoomProperties& expected, int32_t maxPlayers) = 0;
    // An empty name lets the service choose one.
    virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual bool LeaveRoom() = 0;
    virtual void Disconnect() = 0;
    // After a lost connection: connect again and take the old seat in the same room.
    virtual bool ReconnectAndRejoin() = 0;
    // Loads a scene here and, with scene sync on, for every room member. Master client only.
    virtual bool LoadLevel(const std::string& sceneName) = 0;

    // --- state
    virtual bool IsConnected() const = 0;
    virtual bool InRoom() const = 0;
    virtual int32_t RoomPlayerCount() const = 0;
    virtual bool SetRoomVisible(bool visible) = 0;
    virtual bool SetRoomOpen(bool open) = 0;
    virtual bool RoomVisible() const = 0;
    virtual bool RoomOpen() const = 0;
    virtual int32_t LocalActorNumber() const = 0;
    virtual bool IsMasterClient() const = 0;

    // --- networked objects and views
    virtual void SetHooks(RoomHooks hooks) = 0;
    // Creates the object here through the engine's hook (and, in a room, on the other peers); returns its
    // registered root view, or null with a log line.
    virtual RoomView* Instantiate(const std::string& path, Vector3 position, Quaternion rotation) = 0;
    // Removes a networked object everywhere; only its owner or the master client may.
    virtual bool Destroy(int32_t viewId) = 0;
    // The same by view; a view that was never registered (a local template copy) only goes here.
    virtual bool Destroy(RoomView& view) = 0;
    virtual int32_t AllocateViewId() = 0;
    virtual bool RegisterView(RoomView* view) = 0;
    virtual bool UnregisterView(int32_t viewId) = 0;
    virtual RoomView* FindView(int32_t viewId) const = 0;
    virtual bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) = 0;

    // --- messages
    // To the same view id on the other peers only.
    virtual bool SendRemoteCall(int32_t viewId, const std::string& method, std::vector<RemoteArg> args) = 0;
    // The same with arguments that stay the caller's, for calls made every step: a client that only
    // records them copies them into storage it keeps, so nothing is allocated per call.
    virtual bool SendBorrowedRemoteCall(int32_t viewId, std::string_view method,
                                        std::span<const RemoteArg> args) {
        return SendRemoteCall(viewId, std::string(method), std::vector<RemoteArg>(args.begin(), args.end()));
    }
    virtual bool SetSerializationRate(int32_t sendsPerSecond) = 0;
    virtual int32_t SerializationRate() const = 0;
    // Once a frame, by the engine: delivers what arrived (calls, callbacks) and sends the view stream when
    // due.
    virtual void Tick(float deltaSeconds) = 0;
    // Sends queued outgoing messages now instead of at the next tick.
    virtual void Flush() = 0;

    // --- callbacks
    virtual void AddCallbackTarget(IRoomCallbacks* target) = 0;
    virtual void RemoveCallbackTarget(IRoomCallbacks* target) = 0;
};

}  // namespace varnhold::platform
