#pragma once
// The room client of the in-process loopback service: the real room protocol between engines of one process.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/room/LoopbackLink.h"
#include "platform/room/LoopbackProtocol.h"
#include "platform/room/RemoteCall.h"
#include "platform/room/RoomClientBase.h"

namespace varnhold::platform {

class LoopbackRoomServer;

// Requests go to the server as encoded messages at once; what comes back (callbacks, remote calls,
// other peers' objects and streams) is delivered in this client's Tick, never inside a request. Outside
// a room it behaves as the offline client does: actor 1, master client, calls go nowhere.
class LoopbackRoomClient final : public RoomClientBase {
public:
    LoopbackRoomClient(LoopbackRoomServer& server, LogSink* log);
    ~LoopbackRoomClient() override;
    LoopbackRoomClient(const LoopbackRoomClient&) = delete;
    LoopbackRoomClient& operator=(const LoopbackRoomClient&) = delete;

    bool ConnectUsingSettings(const ServerSettings& settings) override;
    bool JoinLobby() override;
    bool JoinRandomRoom(const RoomProperties& expected, int32_t maxPlayers) override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    bool LeaveRoom() override;
    void Disconnect() override;
    bool ReconnectAndRejoin() override;
    bool LoadLevel(const std::string& sceneName) override;

    bool IsConnected() const override { return state == State::Connected; }
    bool InRoom() const override { return inRoom; }
    int32_t RoomPlayerCount() const override { return inRoom ? static_cast<int32_t>(players.size()) : 0; }
    bool SetRoomVisible(bool visible) override;
    bool SetRoomOpen(bool open) override;
    bool RoomVisible() const override { return inRoom && roomVisible; }
    bool RoomOpen() const override { return inRoom && roomOpen; }
    int32_t LocalActorNumber() const override { return registry.LocalActor(); }
    bool IsMasterClient() const override { return !inRoom || masterActor == registry.LocalActor(); }

    // A networked object of ours that the game unregisters itself is gone: the room forgets it too.
    bool UnregisterView(int32_t viewId) override;

    RoomView* Instantiate(const std::string& path, Vector3 position, Quaternion rotation) override;
    using RoomClientBase::Destroy;
    bool Destroy(RoomView& view) override;
    bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) override;

    bool SendRemoteCall(int32_t viewId, const std::string& method, std::vector<RemoteArg> args) override;
    // Encoded straight from the caller's arguments.
    bool SendBorrowedRemoteCall(int32_t viewId, std::string_view method,
                                std::span<const RemoteArg> args) override;
    void Tick(float deltaSeconds) override;
    // Messages leave at once; flushing only counts, as callers expect it to be harmless.
    void Flush() override { ++flushes; }

    // --- for tests and the server
    LoopbackPeerId PeerId() const { return peer; }
    const std::string& RoomName() const { return roomName; }
    const std::vector<int32_t>& PlayerActors() const { return players; }
    double Clock() const { return clock; }
    size_t SentRemoteCallCount() const { return sentCalls; }
    size_t ReceivedRemoteCallCount() const { return receivedCalls; }
    // As delivered, with the sender actor the server stamped.
    const std::optional<RemoteCall>& LastReceivedRemoteCall() const { return lastReceived; }
    size_t ReceivedStreamCount() const { return receivedStreams; }
    size_t FlushCount() const { return flushes; }
    // The server went away first; from now on every request fails.
    void ServerGone() { server = nullptr; }

private:
    enum class State { Disconnected, Connecting, Connected };
    using Handler = void (LoopbackRoomClient::*)(const RemoteCall&);

    bool Submit(const RemoteCall& call);
    bool SubmitEncoded(int32_t viewId, int32_t senderActor, std::string_view method,
                       std::span<const RemoteArg> args);
    bool RequireConnectedOutsideRoom(const char* request) const;
    void Later(std::function<void()> event) { pending.push_back(std::move(event)); }
    void Receive(std::span<const uint8_t> bytes);
    void Handle(const RemoteCall& call);
    static Handler EventHandler(const std::string& method);
    void SendStreams(float deltaSeconds);
    void Dropped(const RemoteCall& call, const char* why) const;
    void ForgetRoom();
    void SetMaster(int32_t actor);
    void FollowLevel(const std::string& sceneName);

    void OnConnected(const RemoteCall& call);
    void OnJoinedLobby(const RemoteCall& call);
    void OnJoined(const RemoteCall& call);
    void OnJoinFailed(const RemoteCall& call);
    void OnEntered(const RemoteCall& call);
    void OnLeft(const RemoteCall& call);
    void OnLeftRoom(const RemoteCall& call);
    void OnDisconnected(const RemoteCall& call);
    void OnInstantiate(const RemoteCall& call);
    void OnDestroy(const RemoteCall& call);
    void OnOwner(const RemoteCall& call);
    void OnLoadLevel(const RemoteCall& call);
    void OnStream(const RemoteCall& call);
    void OnRemoteCall(const RemoteCall& call);

    LoopbackRoomServer* server;
    LoopbackPeerId peer;
    State state = State::Disconnected;
    bool requestPending = false;  // a join, create or rejoin is on its way
    bool inRoom = false;
    std::string roomName;
    std::vector<int32_t> players;  // active actors of the room, this one included
    int32_t masterActor = 0;
    bool roomVisible = false;
    bool roomOpen = false;
    // Where a dropped connection may return to.
    std::string rejoinRoom;
    int32_t rejoinActor = 0;
    std::string loadedLevel;  // the last scene loaded through the room, so a rejoin does not reload it

    std::vector<std::function<void()>> pending;
    double clock = 0.0;
    uint64_t ticks = 0;
    size_t sentCalls = 0;
    size_t receivedCalls = 0;
    size_t receivedStreams = 0;
    size_t flushes = 0;
    std::optional<RemoteCall> lastReceived;
    std::vector<uint8_t> outgoing;           // reused for every message sent
    std::vector<LoopbackLink::Frame> inbox;  // reused for every tick's messages
    RemoteCall incoming;                     // every received message is decoded into this one
    ViewStream received;                     // and every received stream is read from this one
};

}  // namespace varnhold::platform
