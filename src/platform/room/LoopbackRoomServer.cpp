/*
 * Carries encoded messages between the engines of one process and keeps what they share: rooms,
 * seats, networked objects and the directed links that queue messages from one peer to another. A
 * client hands its bytes to Submit, which forwards remote calls and streams with only the sender
 * rewritten, and decodes service messages for Handle to dispatch. The request handlers change room
 * state and queue the results on links. The receiver picks them up later through Collect, which
 * also advances the server's time and expires seats. A client has to Attach first, as messages
 * from or to an unknown peer id go nowhere.
 */
#include "platform/room/LoopbackRoomServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "platform/log/LogSink.h"
#include "platform/room/LoopbackRoomClient.h"
#include "platform/room/RemoteCallCodec.h"
#include "platform/room/RoomView.h"

namespace varnhold::platform {

namespace {

using P = LoopbackProtocol;
using T = RemoteArgType;

// Tolerance in seconds for clocks summed from small steps. Ten steps of 0.1 add up in double to
// just under 1.0; without the slack a stall of one second would last a tick longer.
constexpr double kClockSlack = 1e-6;

}  // namespace

LoopbackRoomServer::LoopbackRoomServer(LogSink* log) : log(log) {}

// Clients may outlive the server and hold a plain pointer to it, so each one still attached is
// told to let go of it.
LoopbackRoomServer::~LoopbackRoomServer() {
    for (auto& [id, peer] : peers)
        if (peer.client) peer.client->ServerGone();
}

// --- faults and inspection

void LoopbackRoomServer::SetLinkFaults(LoopbackPeerId from, LoopbackPeerId to, const LinkFaults& faults) {
    // Faults apply to one direction only. Indexing creates the link if the pair has none yet, so
    // faults can be set before the first message.
    links[{from, to}].SetFaults(faults);
}

// The end is reckoned on the stalled peer's own clock: 2 seconds at clock 5 last until it reads 7.
// Zero or negative seconds mean until Release. A peer has one stall, so a new call replaces the
// old one, direction included.
void LoopbackRoomServer::Stall(LoopbackPeerId peer, double seconds, StallDirection direction) {
    auto it = peers.find(peer);
    if (it == peers.end()) return;
    it->second.stall = {true, seconds <= 0.0, it->second.clock + seconds, direction};
}

void LoopbackRoomServer::Release(LoopbackPeerId peer) {
    auto it = peers.find(peer);
    if (it != peers.end()) it->second.stall.active = false;
}

bool LoopbackRoomServer::IsStalled(LoopbackPeerId peer) const {
    return StallActive(peer, StallDirection::Outgoing) || StallActive(peer, StallDirection::Incoming);
}

// A timed stall that has run out keeps its `active` flag; the clock comparison alone makes it
// count as over. The clock moves only in Collect, so a peer that does not tick stays stalled.
bool LoopbackRoomServer::StallActive(LoopbackPeerId peer, StallDirection side) const {
    auto it = peers.find(peer);
    if (it == peers.end()) return false;
    const StallState& stall = it->second.stall;
    if (!stall.active) return false;
    if (stall.direction != StallDirection::Both && stall.direction != side) return false;
    return stall.untilRelease || it->second.clock + kClockSlack < stall.until;
}

// A message waits if its sender is stalled outgoing or its receiver incoming. The server itself
// cannot be stalled, so its own messages wait for the receiver's side only.
bool LoopbackRoomServer::Held(LoopbackPeerId from, LoopbackPeerId to) const {
    return (from != kServerPeer && StallActive(from, StallDirection::Outgoing)) ||
           StallActive(to, StallDirection::Incoming);
}

// Deactivate empties every link into the peer, the server's too, so the disconnect notice has to
// be sent after it or it would be wiped with the rest.
void LoopbackRoomServer::Kick(LoopbackPeerId peer, DisconnectCause cause) {
    auto it = peers.find(peer);
    if (it == peers.end() || !it->second.connected) return;
    Deactivate(peer);
    Send(peer, P::Message(P::kDisconnected, {static_cast<int32_t>(cause)}));
}

// Skips Submit altogether: the bytes are neither decoded nor stamped with a sender, so the
// receiver meets them exactly as given.
void LoopbackRoomServer::InjectRaw(LoopbackPeerId from, LoopbackPeerId to, std::vector<uint8_t> bytes) {
    Push(from, to, bytes, false);
}

// The pointer leads into `rooms` and is good only until that room closes.
const LoopbackRoom* LoopbackRoomServer::FindRoom(const std::string& name) const {
    auto it = rooms.find(name);
    return it == rooms.end() ? nullptr : &it->second;
}

size_t LoopbackRoomServer::PendingMessages(LoopbackPeerId from, LoopbackPeerId to) const {
    auto it = links.find({from, to});
    return it == links.end() ? 0 : it->second.Pending();
}

uint64_t LoopbackRoomServer::LostMessages(LoopbackPeerId from, LoopbackPeerId to) const {
    auto it = links.find({from, to});
    return it == links.end() ? 0 : it->second.Lost();
}

// --- clients

LoopbackPeerId LoopbackRoomServer::Attach(LoopbackRoomClient& client) {
    // Ids count upwards and are not handed out again, so a seat or link key left from an earlier
    // client cannot match a later one.
    const LoopbackPeerId id = nextPeer++;
    peers[id].client = &client;
    return id;
}

// Gives up the peer's inactive seats as well as an active one, since the peer id that could
// reclaim them is going away.
void LoopbackRoomServer::Detach(LoopbackPeerId id) {
    auto it = peers.find(id);
    if (it == peers.end()) return;
    // Seats are listed first because Vacate removes seats and may close rooms, which would break
    // the iteration. There can be several: one waiting after a dropped connection and another
    // taken since in a different room.
    std::vector<std::pair<std::string, int32_t>> held;
    for (const auto& [name, room] : rooms)
        for (const auto& [actor, seat] : room.Seats())
            if (seat.peer == id) held.emplace_back(name, actor);
    for (const auto& [name, actor] : held) {
        // Looked up afresh for each seat, as an earlier Vacate may have closed the room.
        auto room = rooms.find(name);
        if (room != rooms.end()) Vacate(room->second, actor);
    }
    // Both directions go, so what this peer had sent but others had not yet collected is lost too.
    std::erase_if(links,
                  [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
    peers.erase(id);
}

// Takes one message from a client and picks its route by method name alone. Nothing is delivered
// here; whatever results waits on the links for the receivers' Collect.
void LoopbackRoomServer::Submit(LoopbackPeerId from, std::span<const uint8_t> bytes) {
    if (!peers.contains(from)) return Drop(from, "unknown peer");
    std::string error;
    // Calls and streams are only forwarded: their receiver reads (and checks) the arguments.
    const std::string_view method = RemoteCallCodec::PeekMethod(bytes, error);
    if (method.empty()) return Drop(from, "undecodable message: " + error);
    // Streams count as service messages by name but take the relay route, which is why
    // RequestHandler has no entry for them.
    if (method == P::kStream || !P::IsReserved(method)) return Relay(from, method, bytes);
    std::optional<RemoteCall> call = P::Decode(bytes, error);
    if (!call) return Drop(from, "undecodable message: " + error);
    Handle(from, std::move(*call));
}

// What goes to the other members travels as it came, with the sender stamped in place.
void LoopbackRoomServer::Relay(LoopbackPeerId from, std::string_view method, std::span<const uint8_t> bytes) {
    Peer& peer = peers.at(from);
    if (!peer.connected) return Drop(from, fmt::format("\"{}\" while not connected", method));
    LoopbackRoom* room = RoomOf(peer);
    if (!room) return Drop(from, fmt::format("\"{}\" outside a room", method));
    // Remote calls are marked resendable for the link and streams are not.
    const bool resendable = method != P::kStream;  // `method` points into `bytes`: read it first
    encoded.assign(bytes.begin(), bytes.end());
    // The actor number overwrites four bytes at a fixed offset, lowest byte first: actor 258
    // becomes 2, 1, 0, 0. Patching in place spares decoding and encoding the arguments again.
    const auto sender = static_cast<uint32_t>(peer.actor);
    for (size_t i = 0; i < 4; ++i)
        encoded[RemoteCallCodec::kSenderOffset + i] = static_cast<uint8_t>(sender >> (8 * i));
    // The sender's own actor is excepted, so it gets no copy of its call back from the server.
    BroadcastBytes(*room, from, encoded, peer.actor, true, resendable);
}

// Records the caller's clock and tick count, which Push later uses as the sending time for
// messages to this peer, then gathers what is due into `due`. Earlier contents of `due` are
// discarded.
void LoopbackRoomServer::Collect(LoopbackPeerId to, double clock, uint64_t ticks,
                                 std::vector<LoopbackLink::Frame>& due) {
    due.clear();
    auto it = peers.find(to);
    if (it == peers.end()) return;
    it->second.clock = clock;
    it->second.ticks = ticks;
    // Server time is the furthest clock any client has reported, so a client running behind cannot
    // turn it back and lengthen a seat's time to live.
    now = std::max(now, clock);
    // Runs before the links are read, so departures it reports to this peer are already queued
    // when they are searched.
    ExpireSeats();
    // A held link is left alone rather than emptied: its messages stay queued and come out in a
    // later Collect once the stall ends.
    for (auto& [key, link] : links)
        if (key.second == to && !Held(key.first, to)) link.PopDue(clock, ticks, due);
    // Frames were gathered link by link. Sequence numbers are shared by all links, so sorting by
    // them restores the order in which messages were pushed across senders.
    std::ranges::sort(due, {}, &LoopbackLink::Frame::sequence);
}

// Takes the byte buffers back for Push to fill again, so steady traffic need not allocate for each
// message. The frames are gone afterwards; the caller must have finished reading them.
void LoopbackRoomServer::Recycle(std::vector<LoopbackLink::Frame>& frames) {
    for (LoopbackLink::Frame& frame : frames) spareBuffers.push_back(std::move(frame.bytes));
    frames.clear();
}

// --- requests

LoopbackRoomServer::Handler LoopbackRoomServer::RequestHandler(const std::string& method) {
    // Lists only what a client may ask for. Messages meant for clients, such as the joined notice,
    // are absent and so end in Handle as unknown.
    static const std::map<std::string_view, Handler> kHandlers = {
        {P::kConnect, &LoopbackRoomServer::OnConnect},
        {P::kJoinLobby, &LoopbackRoomServer::OnJoinLobby},
        {P::kJoinRandom, &LoopbackRoomServer::OnJoinRandom},
        {P::kCreate, &LoopbackRoomServer::OnCreate},
        {P::kLeave, &LoopbackRoomServer::OnLeave},
        {P::kDisconnect, &LoopbackRoomServer::OnDisconnect},
        {P::kRejoin, &LoopbackRoomServer::OnRejoin},
        {P::kSetVisible, &LoopbackRoomServer::OnSetVisible},
        {P::kSetOpen, &LoopbackRoomServer::OnSetOpen},
        {P::kInstantiate, &LoopbackRoomServer::OnInstantiate},
        {P::kDestroy, &LoopbackRoomServer::OnDestroy},
        {P::kForget, &LoopbackRoomServer::OnForget},
        {P::kOwner, &LoopbackRoomServer::OnOwner},
        {P::kLoadLevel, &LoopbackRoomServer::OnLoadLevel},
    };
    auto it = kHandlers.find(method);
    return it == kHandlers.end() ? nullptr : it->second;
}

// Takes the call by value because it overwrites the sender before a handler sees it. Handlers may
// therefore pass the call on to other members as it is.
void LoopbackRoomServer::Handle(LoopbackPeerId from, RemoteCall call) {
    Peer& peer = peers.at(from);
    // Who sent it is the server's knowledge, never the message's claim.
    call.senderActor = peer.room.empty() ? 0 : peer.actor;
    const bool connecting = call.method == P::kConnect || call.method == P::kRejoin;
    // Equality rejects both wrong cases at once: connect or rejoin while already connected (true,
    // true), and any other request while not connected (false, false).
    if (peer.connected == connecting)
        return Drop(from, fmt::format("\"{}\" while {}connected", call.method, peer.connected ? "" : "not "));
    if (Handler handler = RequestHandler(call.method)) return (this->*handler)(peer, from, call);
    Drop(from, fmt::format("unknown service message \"{}\"", call.method));
}

// The game version is kept for room matching: it goes into rooms this peer creates and into the
// check of rooms it might join.
void LoopbackRoomServer::OnConnect(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    if (!P::HasShape(call, {T::String})) return Drop(id, "malformed connect");
    peer.connected = true;
    peer.gameVersion = std::get<std::string>(call.args[0]);
    Send(id, P::Message(P::kConnected));
}

// The server keeps no lobby state; the request is simply acknowledged.
void LoopbackRoomServer::OnJoinLobby(Peer&, LoopbackPeerId id, const RemoteCall&) {
    Send(id, P::Message(P::kJoinedLobby));
}

void LoopbackRoomServer::OnJoinRandom(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    if (!peer.room.empty()) return Drop(id, "random join while in a room");
    RoomProperties expected;
    // Argument 0 is the player limit, and the properties start at 1. Unpacking moves `pos`
    // forward, and it must end exactly at the argument count, so leftover arguments make the
    // request malformed.
    size_t pos = 1;
    if (call.args.empty() || TypeOf(call.args[0]) != T::Int ||
        !P::UnpackProperties(call.args, pos, expected) || pos != call.args.size())
        return Drop(id, "malformed random join");
    const int32_t maxPlayers = std::get<int32_t>(call.args[0]);
    LoopbackRoom* best = nullptr;
    // The oldest fitting room first, so rooms fill in the order they opened.
    for (auto& [name, room] : rooms)
        if (room.Fits(expected, maxPlayers, peer.gameVersion) && (!best || room.Serial() < best->Serial()))
            best = &room;
    // Finding no room is an ordinary outcome and is answered, whereas Drop only logs and leaves
    // the client without a reply.
    if (!best) return Fail(id, P::kJoinRandomFailed, RoomErrorCode::NoMatchFound, "No match found");
    Seat(*best, id, best->AddPlayer(id), false);
}

void LoopbackRoomServer::OnCreate(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    if (!peer.room.empty()) return Drop(id, "room creation while in a room");
    std::string name;
    RoomOptions options;
    if (!P::UnpackOptions(call.args, name, options)) return Drop(id, "malformed room options");
    // An empty name asks the server to choose one, so the name-taken answer below concerns names
    // given by the client.
    if (name.empty()) name = FreshRoomName();
    if (rooms.contains(name))
        return Fail(id, P::kCreateFailed, RoomErrorCode::RoomNameTaken,
                    fmt::format("A room named \"{}\" exists already", name));
    // Negative limits become 0. For the time to live that means no way back: Deactivate then gives
    // the seat up at once.
    options.maxPlayers = std::max(options.maxPlayers, 0);
    options.playerTtlMs = std::max(options.playerTtlMs, 0);
    auto [it, added] =
        rooms.emplace(name, LoopbackRoom(name, std::move(options), peer.gameVersion, nextRoomSerial++));
    // Passing true marks the player as the creator, which leaves out the entered notice, as nobody
    // else is in the room yet.
    Seat(it->second, id, it->second.AddPlayer(id), true);
}

void LoopbackRoomServer::OnLeave(Peer& peer, LoopbackPeerId id, const RemoteCall&) {
    // The room must be looked up before `peer.room` is cleared, because that name is all RoomOf
    // has to go by.
    LoopbackRoom* room = RoomOf(peer);
    if (!room) return Drop(id, "leave outside a room");
    const int32_t actor = peer.actor;
    peer.room.clear();
    // Undelivered messages from other members are discarded, as they belong to a room the client
    // has left. The server's own queued answers are kept.
    ForgetLinksInto(id, false);
    Vacate(*room, actor);
    Send(id, P::Message(P::kLeftRoom));
}

// Needs no reply, unlike Kick, since the client asked for it.
void LoopbackRoomServer::OnDisconnect(Peer&, LoopbackPeerId id, const RemoteCall&) { Deactivate(id); }

void LoopbackRoomServer::OnRejoin(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    if (!P::HasShape(call, {T::String, T::String, T::Int})) return Drop(id, "malformed rejoin");
    // Set before the room is examined, so a well-formed rejoin that fails still leaves the client
    // connected, outside a room.
    peer.connected = true;
    peer.gameVersion = std::get<std::string>(call.args[0]);
    const std::string& name = std::get<std::string>(call.args[1]);
    const int32_t actor = std::get<int32_t>(call.args[2]);
    auto it = rooms.find(name);
    if (it == rooms.end())
        return Fail(id, P::kJoinFailed, RoomErrorCode::RoomDoesNotExist,
                    fmt::format("Room \"{}\" does not exist", name));
    LoopbackRoom::Seat* seat = it->second.FindSeat(actor);
    // A seat is taken back only by the client that held it, and only within the room's time to live.
    const bool expired = seat && now - seat->inactiveSince > it->second.Options().playerTtlMs / 1000.0;
    if (!seat || seat->peer != id || seat->active || expired) {
        // ExpireSeats runs only in Collect, so an overdue seat can still be here and is cleared
        // now. Vacate may close the room, so neither `it` nor `seat` may be used after it; `name`
        // belongs to the call and stays valid.
        if (seat && expired && !seat->active) Vacate(it->second, actor);
        return Fail(id, P::kJoinFailed, RoomErrorCode::RoomDoesNotExist,
                    fmt::format("No seat of actor {} to return to in room \"{}\"", actor, name));
    }
    // Must precede Seat, whose joined message lists the active actors, this one included.
    seat->active = true;
    Seat(it->second, id, actor, false);
}

// The other members are not notified; the value reaches players in the joined message when they
// take a seat.
void LoopbackRoomServer::OnSetVisible(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::Bool})) return Drop(id, "malformed visibility change");
    room->visible = std::get<bool>(call.args[0]);
}

// Stored in the room without a broadcast, as visibility is.
void LoopbackRoomServer::OnSetOpen(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::Bool})) return Drop(id, "malformed open change");
    room->open = std::get<bool>(call.args[0]);
}

// --- messages to the other members

void LoopbackRoomServer::OnInstantiate(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    InstantiateRequest request;
    std::vector<int32_t> ids;
    if (!room || !P::ParseInstantiate(call, request, ids)) return Drop(id, "malformed instantiation");
    // A peer creates objects under its own ids only, so it cannot take over another player's views.
    for (int32_t viewId : ids)
        if (!RoomView::InActorRange(viewId, peer.actor))
            return Drop(id, fmt::format("view id {} is not actor {}'s", viewId, peer.actor));
    // The owner comes from the peer's seat, replacing whatever the message said, before the
    // request is stored and relayed.
    request.ownerActor = peer.actor;
    if (!room->AddObject({request.path, request.position, request.rotation, ids, peer.actor}))
        return Drop(id, fmt::format("view id {} is in use", ids.front()));
    // Built anew from the parsed request, so receivers get the corrected owner. The first view id
    // stands for the whole object from here on.
    RemoteCall relay = P::InstantiateMessage(request, ids);
    relay.senderActor = peer.actor;
    Broadcast(*room, id, relay, peer.actor, false);
    // Marks the object as known to the active players, its creator included, so CatchUp does not
    // send it twice. Players who have dropped out are not marked and receive it when they rejoin.
    for (auto& [actor, seat] : room->Seats())
        if (seat.active) room->FindSeat(actor)->known.insert(ids.front());
}

void LoopbackRoomServer::OnDestroy(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::Int})) return Drop(id, "malformed destruction");
    LoopbackRoom::NetObject* object = room->FindObject(std::get<int32_t>(call.args[0]));
    if (!object)
        return Drop(id, fmt::format("destruction of unknown view {}", std::get<int32_t>(call.args[0])));
    // Only the owner or the room's master may destroy an object.
    if (object->owner != peer.actor && room->MasterActor() != peer.actor)
        return Drop(id, fmt::format("actor {} may not destroy view {}", peer.actor, object->ids.front()));
    // Copied out first, because `object` points to what RemoveObject deletes.
    const int32_t key = object->ids.front();
    room->RemoveObject(key);
    RemoteCall relay = P::Message(P::kDestroy, {key});
    relay.senderActor = peer.actor;
    Broadcast(*room, id, relay, peer.actor, false);
    // Dropped-out players keep the key in `known`; that is how CatchUp later finds that they must
    // be told of the destruction.
    for (auto& [actor, seat] : room->Seats())
        if (seat.active) room->FindSeat(actor)->known.erase(key);
}

// Unlike destruction, this sends nothing to the other members. The room just stops offering the
// object to players who arrive later.
void LoopbackRoomServer::OnForget(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::Int})) return Drop(id, "malformed forget");
    LoopbackRoom::NetObject* object = room->FindObject(std::get<int32_t>(call.args[0]));
    if (!object) return;  // destroyed through the room already
    if (object->owner != peer.actor && room->MasterActor() != peer.actor)
        return Drop(id, fmt::format("actor {} may not forget view {}", peer.actor, object->ids.front()));
    // Players who hear of it still hold it in `known`: a later rejoin tells them to drop any leftover copy.
    room->RemoveObject(object->ids.front());
}

void LoopbackRoomServer::OnOwner(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::Int, T::Int})) return Drop(id, "malformed ownership change");
    const int32_t viewId = std::get<int32_t>(call.args[0]);
    LoopbackRoom::NetObject* object = room->FindObject(viewId);
    // A view the room has no object for can still change hands; its owner is then judged by the
    // actor range its id falls in.
    const bool owns = object ? object->owner == peer.actor : RoomView::InActorRange(viewId, peer.actor);
    if (!owns && room->MasterActor() != peer.actor)
        return Drop(id, fmt::format("actor {} may not give away view {}", peer.actor, viewId));
    // The recorded owner decides who may destroy the object later and which owner CatchUp reports
    // to newcomers. For a view without an object, only the broadcast carries the change.
    if (object) object->owner = std::get<int32_t>(call.args[1]);
    Broadcast(*room, id, call, peer.actor, false);
}

void LoopbackRoomServer::OnLoadLevel(Peer& peer, LoopbackPeerId id, const RemoteCall& call) {
    LoopbackRoom* room = RoomOf(peer);
    if (!room || !P::HasShape(call, {T::String})) return Drop(id, "malformed level load");
    if (room->MasterActor() != peer.actor)
        return Drop(id, "only the master client loads levels for the room");
    // Remembered so that the joined message can tell later arrivals which level the room is in.
    room->level = std::get<std::string>(call.args[0]);
    Broadcast(*room, id, call, peer.actor, false);
}

// --- rooms and seats

LoopbackRoom* LoopbackRoomServer::RoomOf(const Peer& peer) {
    // Peers hold a room's name and not a pointer, so a room that has closed gives null instead of
    // a dangling pointer. Handlers must check for it.
    if (peer.room.empty()) return nullptr;
    auto it = rooms.find(peer.room);
    return it == rooms.end() ? nullptr : &it->second;
}

std::string LoopbackRoomServer::FreshRoomName() {
    // Never a name used before: a rejoin must not find a new room under an old name.
    for (;;) {
        // Clients may have picked such a name themselves: if the counter is at 3 and "Room 3"
        // exists, the result is "Room 4".
        std::string name = fmt::format("Room {}", nextRoomName++);
        if (!rooms.contains(name)) return name;
    }
}

// Shared end of create, random join and rejoin; the seat must already exist in the room. The
// client is sent the joined notice before any objects, so it knows its room and actor number when
// they arrive.
void LoopbackRoomServer::Seat(LoopbackRoom& room, LoopbackPeerId id, int32_t actor, bool created) {
    Peer& peer = peers.at(id);
    peer.room = room.Name();
    peer.actor = actor;
    Send(id, P::Message(P::kJoined, {room.Name(), actor, room.MasterActor(), room.ActiveActors(), created,
                                     room.visible, room.open, room.level}));
    // A rejoin is announced like a first entry, because the others were told that the player left
    // when the connection dropped.
    if (!created) Broadcast(room, kServerPeer, P::Message(P::kEntered, {actor}), actor, false);
    CatchUp(room, *room.FindSeat(actor), id);
}

// Brings one player level with the room by comparing `known` with the present objects. If it knows
// 7 and 8 and the room holds 8 and 9, it is sent a destruction of 7 and an instantiation of 9. A
// new player with nothing known gets every object.
void LoopbackRoomServer::CatchUp(LoopbackRoom& room, LoopbackRoom::Seat& seat, LoopbackPeerId id) {
    // Collected first, since erasing from `known` while walking it would break the loop.
    std::vector<int32_t> gone;
    for (int32_t key : seat.known)
        if (!room.Objects().contains(key)) gone.push_back(key);
    for (int32_t key : gone) {
        Send(id, P::Message(P::kDestroy, {key}));
        seat.known.erase(key);
    }
    for (const auto& [key, object] : room.Objects()) {
        if (seat.known.contains(key)) continue;
        RemoteCall call =
            P::InstantiateMessage({object.path, object.position, object.rotation, object.owner}, object.ids);
        // Sent by the server but stamped with the current owner, who may not be the player that
        // created the object.
        call.senderActor = object.owner;
        Send(id, call);
        seat.known.insert(key);
    }
}

// Removes a seat for good. This may close the room, so callers must not touch `room` or any
// pointer into it afterwards. An actor without a seat is ignored.
void LoopbackRoomServer::Vacate(LoopbackRoom& room, int32_t actor) {
    LoopbackRoom::Seat* seat = room.FindSeat(actor);
    if (!seat) return;
    // Read now because RemoveSeat destroys the seat.
    const bool wasActive = seat->active;
    if (room.Options().cleanupCacheOnLeave) DestroyObjectsOf(room, actor);
    // Comes before the left notice, so that the master it names is chosen without the departed
    // player.
    room.RemoveSeat(actor);
    // Players who dropped out were reported gone already.
    if (wasActive) Broadcast(room, kServerPeer, P::Message(P::kLeft, {actor, room.MasterActor()}), 0, false);
    CloseIfEmpty(room.Name());
}

// Ends a peer's connection, whether by request or by Kick. Everything still queued for it is
// discarded, but what it already sent to others stays on its way.
void LoopbackRoomServer::Deactivate(LoopbackPeerId id) {
    Peer& peer = peers.at(id);
    peer.connected = false;
    ForgetLinksInto(id, true);
    LoopbackRoom* room = RoomOf(peer);
    const int32_t actor = peer.actor;
    peer.room.clear();
    if (!room) return;
    LoopbackRoom::Seat* seat = room->FindSeat(actor);
    // Without a time to live there is nothing to return to, so the seat goes at once. Otherwise it
    // stays reserved and the player's objects remain in the room.
    if (!seat || room->Options().playerTtlMs <= 0) return Vacate(*room, actor);
    // Turned off before the broadcast, which skips inactive seats, so the dropped peer does not
    // receive its own departure.
    seat->active = false;
    seat->inactiveSince = now;
    Broadcast(*room, kServerPeer, P::Message(P::kLeft, {actor, room->MasterActor()}), 0, false);
}

// The departing actor is excepted from the notices, as its seat still exists while this runs.
void LoopbackRoomServer::DestroyObjectsOf(LoopbackRoom& room, int32_t actor) {
    for (int32_t key : room.ObjectsOwnedBy(actor)) {
        room.RemoveObject(key);
        Broadcast(room, kServerPeer, P::Message(P::kDestroy, {key}), actor, false);
        for (auto& [other, seat] : room.Seats())
            if (seat.active) room.FindSeat(other)->known.erase(key);
    }
}

void LoopbackRoomServer::ExpireSeats() {
    // Every tick of every client comes here: the usual case, nobody waiting to expire, costs no copies.
    if (std::ranges::none_of(rooms,
                             [this](const auto& entry) { return !entry.second.ExpiredSeats(now).empty(); }))
        return;
    // Names are copied because Vacate can erase a room, which would upset a loop over `rooms`
    // itself.
    std::vector<std::string> names;
    for (const auto& [name, room] : rooms) names.push_back(name);
    for (const std::string& name : names) {
        auto it = rooms.find(name);
        if (it == rooms.end()) continue;
        for (int32_t actor : it->second.ExpiredSeats(now)) {
            // The previous Vacate may have closed this very room, so the iterator is fetched again
            // for each actor.
            it = rooms.find(name);
            if (it != rooms.end()) Vacate(it->second, actor);
        }
    }
}

void LoopbackRoomServer::CloseIfEmpty(const std::string& name) {
    auto it = rooms.find(name);
    if (it != rooms.end() && it->second.Empty()) rooms.erase(it);
}

// --- links

void LoopbackRoomServer::Send(LoopbackPeerId to, const RemoteCall& call) {
    std::string error;
    // `encoded` is one buffer shared by Send, Broadcast and Relay. That works because Push copies
    // the bytes before it returns.
    encoded.clear();
    if (!RemoteCallCodec::Encode(call, encoded, &error))
        return Drop(kServerPeer, fmt::format("\"{}\" cannot be encoded: {}", call.method, error));
    Push(kServerPeer, to, encoded, false);
}

void LoopbackRoomServer::Fail(LoopbackPeerId to, const char* event, RoomErrorCode code,
                              const std::string& message) {
    Send(to, P::Message(event, {static_cast<int32_t>(code), message}));
}

// Encodes once for all recipients. Messages travel on the links of `from`, so a member's broadcast
// is held by that member's outgoing stall, while one from the server is not.
void LoopbackRoomServer::Broadcast(LoopbackRoom& room, LoopbackPeerId from, const RemoteCall& call,
                                   int32_t except, bool lossy) {
    std::string error;
    encoded.clear();
    if (!RemoteCallCodec::Encode(call, encoded, &error))
        return Drop(from, fmt::format("\"{}\" cannot be encoded: {}", call.method, error));
    BroadcastBytes(room, from, encoded, except, lossy, false);
}

void LoopbackRoomServer::BroadcastBytes(LoopbackRoom& room, LoopbackPeerId from,
                                        std::span<const uint8_t> bytes, int32_t except, bool lossy,
                                        bool resendable) {
    // Players who have dropped out get nothing queued; CatchUp makes up for objects when they
    // return.
    for (const auto& [actor, seat] : room.Seats())
        if (seat.active && actor != except) Push(from, seat.peer, bytes, lossy, resendable);
}

void LoopbackRoomServer::Push(LoopbackPeerId from, LoopbackPeerId to, std::span<const uint8_t> bytes,
                              bool lossy, bool resendable) {
    auto it = peers.find(to);
    // A receiver that has detached is no error; the message just disappears.
    if (it == peers.end()) return;
    // The bytes must be copied, as they usually view `encoded`, which the next message overwrites.
    // A recycled buffer brings its capacity along.
    std::vector<uint8_t> copy;
    if (!spareBuffers.empty()) {
        copy = std::move(spareBuffers.back());
        spareBuffers.pop_back();
    }
    copy.assign(bytes.begin(), bytes.end());
    // Stamped with the receiver's clock and ticks, not the sender's, because Collect judges what
    // is due by the receiver's.
    links[{from, to}].Push(nextSequence++, std::move(copy), lossy, resendable, it->second.clock,
                           it->second.ticks);
}

// Empties the queues but leaves the links in the map, unlike Detach. Leaving a room spares the
// server's messages; losing the connection does not.
void LoopbackRoomServer::ForgetLinksInto(LoopbackPeerId to, bool fromServerToo) {
    for (auto& [key, link] : links)
        if (key.second == to && (key.first != kServerPeer || fromServerToo)) link.Clear();
}

// Reports to the log alone, and to nobody if there is none. The sender is not told, so a request
// that should get an answer must use Fail instead.
void LoopbackRoomServer::Drop(LoopbackPeerId from, const std::string& why) const {
    if (log) log->Error(fmt::format("Loopback room server dropped a message from peer {}: {}", from, why));
}

}  // namespace varnhold::platform
