#pragma once
// The room client over a NATS server: rooms, seats and their properties in the server's JetStream
// key-value store, remote calls, streams and the room's own events as messages on the room's subjects.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/room/NatsRoomConfig.h"
#include "platform/room/NatsRoomDirectory.h"
#include "platform/room/NatsWorker.h"
#include "platform/room/RemoteCall.h"
#include "platform/room/RoomClientBase.h"

typedef struct __natsSubscription natsSubscription;

namespace varnhold::platform {

class NatsLink;

// Requests that wait on the server (connecting, room entries) run on the client's worker thread; their
// outcome, and every message that arrived, is handled in Tick on the main thread, never inside a request.
// There is no room server: each member checks what the others send (a view's stream, destruction and
// ownership only from its owner; new objects only under the sender's own ids), keeps its own networked
// objects' list for members who join or return, and counts a member silent too long as dropped out.
// Outside a room it behaves as the offline client does: actor 1, master client, calls go nowhere.
class NatsRoomClient final : public RoomClientBase {
public:
    NatsRoomClient(NatsRoomConfig config, LogSink* log);
    ~NatsRoomClient() override;
    NatsRoomClient(const NatsRoomClient&) = delete;
    NatsRoomClient& operator=(const NatsRoomClient&) = delete;

    // `settings.serverAddress`, when given, replaces the configured address.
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
    bool RoomVisible() const override { return inRoom && room.options.isVisible; }
    bool RoomOpen() const override { return inRoom && room.options.isOpen; }
    int32_t LocalActorNumber() const override { return registry.LocalActor(); }
    bool IsMasterClient() const override { return !inRoom || MasterActor() == registry.LocalActor(); }

    bool UnregisterView(int32_t viewId) override;
    RoomView* Instantiate(const std::string& path, Vector3 position, Quaternion rotation) override;
    using RoomClientBase::Destroy;
    bool Destroy(RoomView& view) override;
    bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) override;

    bool SendRemoteCall(int32_t viewId, const std::string& method, std::vector<RemoteArg> args) override;
    void Tick(float deltaSeconds) override;
    // Messages leave at once; flushing only counts, as callers expect it to be harmless.
    void Flush() override { ++flushes; }

    // A fault switch: while cut, the connection is gone as a failed network takes it (no word to the room,
    // the seat kept for its time to live) and every attempt to connect fails, so the game's own reconnect
    // and rejoin run as they would after a real loss.
    void CutNetwork(bool cut);
    bool NetworkCut() const { return networkCut; }

    // --- for tests and measurements
    const std::string& RoomName() const { return room.name; }
    const std::vector<int32_t>& PlayerActors() const { return players; }
    size_t SentRemoteCallCount() const { return sentCalls; }
    size_t ReceivedRemoteCallCount() const { return receivedCalls; }
    const std::optional<RemoteCall>& LastReceivedRemoteCall() const { return lastReceived; }
    size_t ReceivedStreamCount() const { return receivedStreams; }
    size_t FlushCount() const { return flushes; }
    // Every message this client put on the room's subjects: calls, streams and the room's own.
    size_t PublishedMessageCount() const { return published; }
    // Nothing waits on the server (tests poll this between ticks).
    bool Idle() const { return worker.Idle(); }
    const NatsRoomConfig& Config() const { return config; }

private:
    enum class State { Disconnected, Connecting, Connected };
    using Clock = std::chrono::steady_clock;
    using Handler = void (NatsRoomClient::*)(const RemoteCall&);
    struct OwnObject {
        InstantiateRequest request;
        std::vector<int32_t> ids;
    };

    // connection
    // `afterOpen` runs on the worker once the connection is up, with the generation it belongs to.
    void OpenLink(std::function<void(NatsLink&, uint64_t generation)> afterOpen);
    void OnOpened(uint64_t generation, bool ok, const std::string& error);
    void OnLost(uint64_t generation);
    void DropLink();
    void Later(std::function<void()> event) { worker.Post(std::move(event)); }
    bool RequireConnectedOutsideRoom(const char* request) const;
    // Runs a store request on the worker against the current connection.
    void InDirectory(std::function<void(NatsRoomDirectory&)> request);
    void ReportProblems(const NatsRoomDirectory& directory);

    // rooms
    using JoinRequest = std::function<NatsJoinResult(NatsRoomDirectory&)>;
    void RequestJoin(JoinRequest request, const char* failureEvent);
    void OnJoinResult(uint64_t generation, NatsJoinResult result, natsSubscription* sub,
                      const char* failureEvent, const std::string& subscribeError);
    void EnterRoom(NatsJoinResult result, natsSubscription* sub);
    void ForgetRoom();
    int32_t MasterActor() const;
    void SetMaster();
    std::string RoomSubject(int32_t actor) const;

    // messages
    bool Publish(const RemoteCall& call);
    void Poll();
    void Receive(const char* subject, std::span<const uint8_t> bytes);
    void Handle(const RemoteCall& call);
    static Handler EventHandler(const std::string& method);
    void Dropped(const RemoteCall& call, const char* why) const;
    void SendStreams(float deltaSeconds);
    void KeepPresence();
    void Admit(int32_t actor, bool raiseEntered);
    void SendCatchUp();
    void FollowLevel(const std::string& sceneName);
    void Loaded(const std::string& sceneName);

    void OnEntered(const RemoteCall& call);
    void OnLeft(const RemoteCall& call);
    void OnPing(const RemoteCall&) {}
    void OnInstantiate(const RemoteCall& call);
    void OnDestroy(const RemoteCall& call);
    void OnObjects(const RemoteCall& call);
    void OnOwner(const RemoteCall& call);
    void OnLoadLevel(const RemoteCall& call);
    void OnStream(const RemoteCall& call);
    void OnRemoteCall(const RemoteCall& call);

    NatsRoomConfig config;
    std::string sessionToken;
    State state = State::Disconnected;
    uint64_t generation = 0;  // events of an older connection are ignored
    std::shared_ptr<NatsLink> link;
    natsSubscription* roomSub = nullptr;
    bool requestPending = false;
    bool inRoom = false;
    NatsRoomRecord room;           // as it was when joined, with this client's own flag changes
    std::vector<int32_t> players;  // active actors, this one included, ascending
    std::set<int32_t> silent;      // members counted as dropped out for their silence
    std::map<int32_t, Clock::time_point> lastHeard;
    Clock::time_point lastPing{};
    Clock::time_point lastListing{};
    std::map<int32_t, OwnObject> ownObjects;  // by instantiation id
    std::string url;                          // of the last connection, for reconnecting
    std::string rejoinRoom;
    int32_t rejoinActor = 0;
    std::string loadedLevel;
    // A scene load through the room holds further messages for two ticks: the load happens at the end of
    // the frame and the new scene's objects bind their receivers as they start, in the frame after.
    int holdTicks = 0;
    Clock::time_point lastConnectFailure{};
    bool networkCut = false;

    size_t sentCalls = 0;
    size_t receivedCalls = 0;
    size_t receivedStreams = 0;
    size_t flushes = 0;
    size_t published = 0;
    std::optional<RemoteCall> lastReceived;
    std::vector<uint8_t> scratch;

    // Last: it stops first, running what is queued while everything it may post to still exists.
    NatsWorker worker;
};

}  // namespace varnhold::platform
