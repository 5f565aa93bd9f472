#pragma once
// An in-process room service that several engines' loopback clients join, with injectable link faults.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/room/DisconnectCause.h"
#include "platform/room/LinkFaults.h"
#include "platform/room/LoopbackLink.h"
#include "platform/room/LoopbackProtocol.h"
#include "platform/room/LoopbackRoom.h"
#include "platform/room/RoomErrorCode.h"
#include "platform/room/StallDirection.h"

namespace varnhold::platform {

class LogSink;
class LoopbackRoomClient;

// Deterministic: requests are handled when they are submitted, and every message waits in the link from
// its sender to its receiver until the receiver's tick collects it. A link's time is the receiver's own
// clock (the seconds and ticks its client has been ticked); the server's clock, which player time-to-live
// runs on, is the furthest any client has got. The test owns the server and must keep it alive while
// its clients live, or let it go first: its clients are then cut off. One thread: engines that share a
// server are stepped by the same thread.
class LoopbackRoomServer {
public:
    static constexpr LoopbackPeerId kServerPeer = LoopbackProtocol::kServerPeer;

    // `log` hears what the server itself drops (undecodable or refused messages); may be null.
    explicit LoopbackRoomServer(LogSink* log = nullptr);
    ~LoopbackRoomServer();
    LoopbackRoomServer(const LoopbackRoomServer&) = delete;
    LoopbackRoomServer& operator=(const LoopbackRoomServer&) = delete;

    // --- faults, for tests
    // Faults of the messages from `from` (a peer, or kServerPeer for room events) to `to`.
    void SetLinkFaults(LoopbackPeerId from, LoopbackPeerId to, const LinkFaults& faults);
    // Holds a client's messages (seconds of its own clock; 0 or less until Release), then lets them go on
    // in order.
    void Stall(LoopbackPeerId peer, double seconds, StallDirection direction = StallDirection::Both);
    void Release(LoopbackPeerId peer);
    bool IsStalled(LoopbackPeerId peer) const;
    // The server drops a client as a lost connection would: its seat waits for a rejoin.
    void Kick(LoopbackPeerId peer, DisconnectCause cause = DisconnectCause::ServerTimeout);
    // Puts bytes on a link as they are, as if damaged on the way.
    void InjectRaw(LoopbackPeerId from, LoopbackPeerId to, std::vector<uint8_t> bytes);

    // --- inspection
    double Time() const { return now; }
    size_t RoomCount() const { return rooms.size(); }
    const LoopbackRoom* FindRoom(const std::string& name) const;
    size_t PendingMessages(LoopbackPeerId from, LoopbackPeerId to) const;
    uint64_t LostMessages(LoopbackPeerId from, LoopbackPeerId to) const;

    // --- for LoopbackRoomClient
    LoopbackPeerId Attach(LoopbackRoomClient& client);
    // The client is gone for good: its seats are freed at once.
    void Detach(LoopbackPeerId peer);
    // One encoded message from a client; decoded, checked and handled or relayed now.
    void Submit(LoopbackPeerId from, std::span<const uint8_t> bytes);
    // The client's tick: its clock moves on and it takes the messages due to it, in sending order.
    // Replaces `due` with them.
    void Collect(LoopbackPeerId to, double clock, uint64_t ticks, std::vector<LoopbackLink::Frame>& due);
    // Takes back the buffers of frames the client has read, for the next messages.
    void Recycle(std::vector<LoopbackLink::Frame>& frames);

private:
    struct StallState {
        bool active = false;
        bool untilRelease = false;
        double until = 0.0;  // the stalled peer's clock
        StallDirection direction = StallDirection::Both;
    };
    struct Peer {
        LoopbackRoomClient* client = nullptr;
        bool connected = false;
        std::string gameVersion;
        std::string room;  // empty outside a room
        int32_t actor = 0;
        double clock = 0.0;
        uint64_t ticks = 0;
        StallState stall;
    };
    using Handler = void (LoopbackRoomServer::*)(Peer&, LoopbackPeerId, const RemoteCall&);

    // requests
    void Handle(LoopbackPeerId from, RemoteCall call);
    static Handler RequestHandler(const std::string& method);
    void OnConnect(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnJoinLobby(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnJoinRandom(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnCreate(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnLeave(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnDisconnect(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnRejoin(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnSetVisible(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnSetOpen(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnInstantiate(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnDestroy(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnForget(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnOwner(Peer& peer, LoopbackPeerId id, const RemoteCall& call);
    void OnLoadLevel(Peer& peer, LoopbackPeerId id, const RemoteCall& call);

    // rooms and seats
    LoopbackRoom* RoomOf(const Peer& peer);
    std::string FreshRoomName();
    void Seat(LoopbackRoom& room, LoopbackPeerId id, int32_t actor, bool created);
    void CatchUp(LoopbackRoom& room, LoopbackRoom::Seat& seat, LoopbackPeerId id);
    // Leaving for good (or a seat that waited too long): the others hear of it, the room may close.
    void Vacate(LoopbackRoom& room, int32_t actor);
    // A dropped connection: the seat waits for a rejoin when the room keeps players, else it is freed.
    void Deactivate(LoopbackPeerId id);
    void DestroyObjectsOf(LoopbackRoom& room, int32_t actor);
    void ExpireSeats();
    void CloseIfEmpty(const std::string& name);

    // messages
    void Send(LoopbackPeerId to, const RemoteCall& call);
    void Fail(LoopbackPeerId to, const char* event, RoomErrorCode code, const std::string& message);
    // To every active member but `except`; lossy messages may be lost on the way.
    void Broadcast(LoopbackRoom& room, LoopbackPeerId from, const RemoteCall& call, int32_t except,
                   bool lossy);
    void BroadcastBytes(LoopbackRoom& room, LoopbackPeerId from, std::span<const uint8_t> bytes,
                        int32_t except, bool lossy, bool resendable);
    // Remote calls and view streams from a member to the others.
    void Relay(LoopbackPeerId from, std::string_view method, std::span<const uint8_t> bytes);
    // A resendable message that is lost is sent again after the link's resend time (remote calls).
    void Push(LoopbackPeerId from, LoopbackPeerId to, std::span<const uint8_t> bytes, bool lossy,
              bool resendable = false);
    void ForgetLinksInto(LoopbackPeerId to, bool fromServerToo);
    bool Held(LoopbackPeerId from, LoopbackPeerId to) const;
    bool StallActive(LoopbackPeerId peer, StallDirection side) const;
    void Drop(LoopbackPeerId from, const std::string& why) const;

    LogSink* log;
    std::map<LoopbackPeerId, Peer> peers;
    std::map<std::string, LoopbackRoom> rooms;
    std::map<std::pair<LoopbackPeerId, LoopbackPeerId>, LoopbackLink> links;
    LoopbackPeerId nextPeer = 1;
    uint64_t nextSequence = 1;
    uint64_t nextRoomSerial = 1;
    uint64_t nextRoomName = 1;
    double now = 0.0;
    std::vector<uint8_t> encoded;                    // reused for every message the server writes
    std::vector<std::vector<uint8_t>> spareBuffers;  // read frames' buffers, reused by the next Push
};

}  // namespace varnhold::platform
