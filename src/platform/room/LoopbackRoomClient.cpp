/*
 * Runs one client of the loopback room service: requests are encoded and handed to the server, and
 * Tick collects what comes back, decodes it and dispatches it by method name. A connect, join or
 * create request only marks the client as waiting; the answering event changes state, inRoom and
 * requestPending and then tells the listeners. Room membership is mirrored in the registry, so the
 * local actor and master must change there together with the fields here. The room name and actor
 * saved on a disconnection are what ReconnectAndRejoin uses to claim the seat again.
 */
#include "platform/room/LoopbackRoomClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/room/LoopbackRoomServer.h"
#include "platform/room/RemoteCallCodec.h"

namespace varnhold::platform {

namespace {

using P = LoopbackProtocol;
using T = RemoteArgType;

// Serves until the first join. ForgetRoom keeps the number of the last room and does not come back
// to this one.
constexpr int32_t kActorOutsideRooms = 1;

}  // namespace

LoopbackRoomClient::LoopbackRoomClient(LoopbackRoomServer& host, LogSink* log)
    : RoomClientBase(log), server(&host), peer(host.Attach(*this)) {
    registry.SetLocalActor(kActorOutsideRooms, true);
}

LoopbackRoomClient::~LoopbackRoomClient() {
    // The server pointer is null once the server is gone, and then there is nothing to detach
    // from.
    if (server) server->Detach(peer);
}

bool LoopbackRoomClient::Submit(const RemoteCall& call) {
    return SubmitEncoded(call.viewId, call.senderActor, call.method, call.args);
}

// Encodes borrowed arguments straight into the kept `outgoing` buffer, so no RemoteCall has to be
// built. False means nothing was handed over; true says only that the server got the bytes, not
// that anyone received them.
bool LoopbackRoomClient::SubmitEncoded(int32_t viewId, int32_t senderActor, std::string_view method,
                                       std::span<const RemoteArg> args) {
    if (!server) {
        LogError(fmt::format("Room message \"{}\" not sent: the loopback room server is gone", method));
        return false;
    }
    std::string error;
    outgoing.clear();
    if (!RemoteCallCodec::Encode(viewId, senderActor, method, args, outgoing, &error)) {
        LogError(fmt::format("Room message \"{}\" not sent: {}", method, error));
        return false;
    }
    server->Submit(peer, outgoing);
    return true;
}

bool LoopbackRoomClient::RequireConnectedOutsideRoom(const char* request) const {
    // The first reason that applies is the one logged. A pending request blocks further ones until
    // OnJoined, OnJoinFailed or a disconnection clears it.
    const char* why = state != State::Connected ? "needs a connection to the room service"
                      : inRoom                  ? "is not possible inside a room"
                      : requestPending          ? "waits for the previous room request"
                                                : nullptr;
    if (why) LogError(fmt::format("{} {}", request, why));
    return why == nullptr;
}

// --- connection and matchmaking

bool LoopbackRoomClient::ConnectUsingSettings(const ServerSettings&) {
    if (state != State::Disconnected) return false;
    if (!Submit(P::Message(P::kConnect, {GameVersion()}))) return false;
    // Set only after the request went out, so a failed send can be tried again. OnConnected
    // ignores its event in any other state.
    state = State::Connecting;
    return true;
}

bool LoopbackRoomClient::JoinLobby() {
    if (state != State::Connected) {
        LogError("Joining the lobby needs a connection to the room service");
        return false;
    }
    return Submit(P::Message(P::kJoinLobby));
}

bool LoopbackRoomClient::JoinRandomRoom(const RoomProperties& expected, int32_t maxPlayers) {
    if (!RequireConnectedOutsideRoom("Joining a random room")) return false;
    std::vector<RemoteArg> args{maxPlayers};
    P::PackProperties(expected, args);
    // Takes the result of the send, so a request that never left does not block the next one.
    requestPending = Submit(P::Message(P::kJoinRandom, std::move(args)));
    return requestPending;
}

bool LoopbackRoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!RequireConnectedOutsideRoom("Creating a room")) return false;
    requestPending = Submit(P::Message(P::kCreate, P::PackOptions(name, options)));
    return requestPending;
}

bool LoopbackRoomClient::LeaveRoom() {
    if (!inRoom) return false;
    Submit(P::Message(P::kLeave));
    // The room is gone here at once, and room messages still on their way are ignored because
    // inRoom is false. Listeners hear OnLeftRoom only when the service's answer arrives.
    ForgetRoom();
    rejoinRoom.clear();  // left on purpose: no seat to return to
    return true;
}

void LoopbackRoomClient::Disconnect() {
    if (state == State::Disconnected) return;
    if (inRoom) {
        // Has to be saved before ForgetRoom clears the name.
        rejoinRoom = roomName;
        rejoinActor = LocalActorNumber();
    }
    Submit(P::Message(P::kDisconnect));
    state = State::Disconnected;
    requestPending = false;
    ForgetRoom();
    // By now the state is Disconnected and the room forgotten, so a listener may start a new
    // connection from this callback.
    Later([this] {
        listeners.Raise(
            [](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ClientDisconnect); });
    });
}

bool LoopbackRoomClient::ReconnectAndRejoin() {
    if (state != State::Disconnected || rejoinRoom.empty()) return false;
    if (!Submit(P::Message(P::kRejoin, {GameVersion(), rejoinRoom, rejoinActor}))) return false;
    state = State::Connecting;
    // Holds back other room requests until the rejoin is answered by OnJoined or OnJoinFailed,
    // which also take the client out of Connecting.
    requestPending = true;
    return true;
}

bool LoopbackRoomClient::LoadLevel(const std::string& sceneName) {
    if (inRoom && !IsMasterClient()) {
        LogError(
            fmt::format("Cannot load \"{}\" for the room: only the master client loads levels", sceneName));
        return false;
    }
    // Loading here comes first, so a scene that fails to load is never announced to the room.
    if (!LoadSceneHere(sceneName)) return false;
    // OnJoined compares this with the room's level, so a returning player does not load the same
    // scene twice.
    loadedLevel = sceneName;
    if (inRoom && AutomaticallySyncScene()) Submit(P::Message(P::kLoadLevel, {sceneName}));
    return true;
}

bool LoopbackRoomClient::SetRoomVisible(bool visible) {
    if (!inRoom) return false;
    // Changed at once, without waiting for the service; the next OnJoined overwrites it with the
    // room's own value.
    roomVisible = visible;
    return Submit(P::Message(P::kSetVisible, {visible}));
}

bool LoopbackRoomClient::SetRoomOpen(bool open) {
    if (!inRoom) return false;
    roomOpen = open;
    return Submit(P::Message(P::kSetOpen, {open}));
}

// Leaves rejoinRoom alone: LeaveRoom clears it afterwards, while a disconnection has filled it
// just before.
void LoopbackRoomClient::ForgetRoom() {
    inRoom = false;
    roomName.clear();
    players.clear();
    masterActor = 0;
    registry.SetLocalActor(registry.LocalActor(), true);  // alone again: scene views are ours
}

void LoopbackRoomClient::SetMaster(int32_t actor) {
    masterActor = actor;
    // Compares with the actor number already in the registry, so that number must be set before
    // this method is called.
    registry.SetLocalActor(registry.LocalActor(), actor == registry.LocalActor());
}

// --- networked objects and calls

RoomView* LoopbackRoomClient::Instantiate(const std::string& path, Vector3 position, Quaternion rotation) {
    const InstantiateRequest request{path, position, rotation, LocalActorNumber()};
    std::vector<int32_t> ids;
    // The ids used here come back in `ids` and go out with the message, so the other members build
    // the object under the same ones.
    RoomView* root = InstantiateHere(request, {}, &ids);
    if (root && inRoom) Submit(P::InstantiateMessage(request, ids));
    return root;
}

bool LoopbackRoomClient::Destroy(RoomView& view) {
    // No value means the destruction did not go ahead, and then the others are told nothing.
    const std::optional<int32_t> instantiation = DestroyAsMember(view);
    if (!instantiation) return false;
    // Only networked instantiations exist on the other peers by the room's doing.
    if (*instantiation != 0 && inRoom) Submit(P::Message(P::kDestroy, {*instantiation}));
    return true;
}

bool LoopbackRoomClient::UnregisterView(int32_t viewId) {
    const RoomView* view = registry.Find(viewId);
    // Asked before Unregister takes the view out of the registry. For an object with views 1001
    // and 1002, instantiated as 1001, only the owner's removal of 1001 sends @forget.
    const bool ownRoot = view && view->InstantiationId() == viewId && view->IsMine();
    if (!registry.Unregister(viewId)) return false;
    if (ownRoot && inRoom) Submit(P::Message(P::kForget, {viewId}));
    return true;
}

bool LoopbackRoomClient::TransferOwnership(int32_t viewId, int32_t newOwnerActor) {
    // The change is made here first; a refused transfer is not sent.
    if (!TransferAsMember(viewId, newOwnerActor, inRoom)) return false;
    if (inRoom) Submit(P::Message(P::kOwner, {viewId, newOwnerActor}));
    return true;
}

bool LoopbackRoomClient::SendRemoteCall(int32_t viewId, const std::string& method,
                                        std::vector<RemoteArg> args) {
    if (RefusedAsReserved(method)) return false;
    if (!inRoom) return false;  // nobody to hear it, as in a local battle
    if (!Submit(RemoteCall{viewId, method, std::move(args), LocalActorNumber()})) return false;
    ++sentCalls;
    return true;
}

bool LoopbackRoomClient::SendBorrowedRemoteCall(int32_t viewId, std::string_view method,
                                                std::span<const RemoteArg> args) {
    // SendRemoteCall turns down both cases before it looks at the arguments, so none need to be
    // copied for it.
    if (P::IsReserved(method) || !inRoom) return SendRemoteCall(viewId, std::string(method), {});
    // The arguments are encoded before this returns, so the caller's span has to live no longer
    // than the call.
    if (!SubmitEncoded(viewId, LocalActorNumber(), method, args)) return false;
    ++sentCalls;
    return true;
}

void LoopbackRoomClient::SendStreams(float deltaSeconds) {
    // The pump is advanced before inRoom is looked at, so its time runs on outside rooms as well.
    if (!pump.Advance(deltaSeconds) || !inRoom) return;
    registry.WriteStreams([this](int32_t viewId, ViewStream& stream) {
        SubmitEncoded(viewId, LocalActorNumber(), P::kStream, stream.Values());
    });
}

// --- delivery

void LoopbackRoomClient::Tick(float deltaSeconds) {
    // A NaN added once would stay in the clock for good, and a negative step would turn it back.
    // The tick count goes up regardless, and the server gets both when it is asked for due
    // messages.
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0.0f) clock += deltaSeconds;
    ++ticks;
    // What this tick raises waits for the next one.
    std::vector<std::function<void()>> due;
    // The swap also means that an event which queues another one cannot grow the list being
    // walked.
    due.swap(pending);
    for (auto& event : due) event();
    if (server) {
        server->Collect(peer, clock, ticks, inbox);
        for (const LoopbackLink::Frame& frame : inbox) Receive(frame.bytes);
        // Looked at again because a handler or listener may have ended the server while the inbox
        // was worked through.
        if (server) server->Recycle(inbox);
    }
    SendStreams(deltaSeconds);
}

void LoopbackRoomClient::Receive(std::span<const uint8_t> bytes) {
    std::string error;
    if (!P::DecodeInto(bytes, incoming, error)) {
        LogError(fmt::format("Room message of {} bytes dropped: {}", bytes.size(), error));
        return;
    }
    // Handlers get the kept `incoming`, which the next decoded message overwrites, so anything
    // needed longer must be copied, as OnRemoteCall does.
    Handle(incoming);
}

LoopbackRoomClient::Handler LoopbackRoomClient::EventHandler(const std::string& method) {
    // Built once; the keys view string constants, so they stay valid. Names that only the server
    // handles, such as @create, have no entry and are dropped by Handle as unknown. The three
    // failure events share one handler, which tells them apart by method.
    static const std::map<std::string_view, Handler> kHandlers = {
        {P::kConnected, &LoopbackRoomClient::OnConnected},
        {P::kJoinedLobby, &LoopbackRoomClient::OnJoinedLobby},
        {P::kJoined, &LoopbackRoomClient::OnJoined},
        {P::kJoinFailed, &LoopbackRoomClient::OnJoinFailed},
        {P::kJoinRandomFailed, &LoopbackRoomClient::OnJoinFailed},
        {P::kCreateFailed, &LoopbackRoomClient::OnJoinFailed},
        {P::kEntered, &LoopbackRoomClient::OnEntered},
        {P::kLeft, &LoopbackRoomClient::OnLeft},
        {P::kLeftRoom, &LoopbackRoomClient::OnLeftRoom},
        {P::kDisconnected, &LoopbackRoomClient::OnDisconnected},
        {P::kInstantiate, &LoopbackRoomClient::OnInstantiate},
        {P::kDestroy, &LoopbackRoomClient::OnDestroy},
        {P::kOwner, &LoopbackRoomClient::OnOwner},
        {P::kLoadLevel, &LoopbackRoomClient::OnLoadLevel},
        {P::kStream, &LoopbackRoomClient::OnStream},
    };
    auto it = kHandlers.find(method);
    return it == kHandlers.end() ? nullptr : it->second;
}

void LoopbackRoomClient::Handle(const RemoteCall& call) {
    if (!P::IsReserved(call.method)) return OnRemoteCall(call);
    if (Handler handler = EventHandler(call.method)) {
        // Member messages such as @instantiate pass with any sender number, and OnStream compares
        // the sender with the owner itself.
        if (P::IsServerEvent(call.method) && call.senderActor != 0)
            return Dropped(call, "a service event must come from the service");
        return (this->*handler)(call);
    }
    Dropped(call, "unknown service message");
}

void LoopbackRoomClient::Dropped(const RemoteCall& call, const char* why) const {
    LogError(
        fmt::format("Room message \"{}\" from actor {} dropped: {}", call.method, call.senderActor, why));
}

void LoopbackRoomClient::FollowLevel(const std::string& sceneName) {
    if (!AutomaticallySyncScene()) return;
    // Recorded only on success, so a later join to a room with this level tries to load it again.
    if (LoadSceneHere(sceneName)) loadedLevel = sceneName;
}

// --- events

void LoopbackRoomClient::OnConnected(const RemoteCall&) {
    if (state != State::Connecting) return;  // disconnected meanwhile
    state = State::Connected;
    listeners.Raise([](IRoomCallbacks& target) { target.OnConnectedToMaster(); });
}

void LoopbackRoomClient::OnJoinedLobby(const RemoteCall&) {
    listeners.Raise([](IRoomCallbacks& target) { target.OnJoinedLobby(); });
}

void LoopbackRoomClient::OnJoined(const RemoteCall& call) {
    // The std::get calls below rest on this check; with a wrong type they would throw.
    if (!P::HasShape(call, {T::String, T::Int, T::Int, T::IntArray, T::Bool, T::Bool, T::Bool, T::String}))
        return Dropped(call, "malformed");
    state = State::Connected;
    requestPending = false;
    inRoom = true;
    rejoinRoom.clear();
    roomName = std::get<std::string>(call.args[0]);
    // Not the master for the moment: SetMaster below compares the room's master with this number
    // and corrects it, so the two calls must keep their order.
    registry.SetLocalActor(std::get<int32_t>(call.args[1]), false);
    players = std::get<std::vector<int32_t>>(call.args[3]);
    roomVisible = std::get<bool>(call.args[5]);
    roomOpen = std::get<bool>(call.args[6]);
    SetMaster(std::get<int32_t>(call.args[2]));
    // The creator hears OnCreatedRoom before OnJoinedRoom, and both come after the room's fields
    // are filled in, so listeners can already use the room.
    if (std::get<bool>(call.args[4])) listeners.Raise([](IRoomCallbacks& target) { target.OnCreatedRoom(); });
    listeners.Raise([](IRoomCallbacks& target) { target.OnJoinedRoom(); });
    // A late joiner follows the master's scene; a returning player already shows it.
    const std::string& level = std::get<std::string>(call.args[7]);
    // An empty level means the room has no synchronised scene yet.
    if (!level.empty() && level != loadedLevel) FollowLevel(level);
}

void LoopbackRoomClient::OnJoinFailed(const RemoteCall& call) {
    if (!P::HasShape(call, {T::Int, T::String})) return Dropped(call, "malformed");
    const int32_t raw = std::get<int32_t>(call.args[0]);
    // NotAvailable is taken as the highest code, so a code added after it would be dropped here
    // until this bound is moved.
    if (raw < 0 || raw > static_cast<int32_t>(RoomErrorCode::NotAvailable))
        return Dropped(call, "unknown error code");
    const auto code = static_cast<RoomErrorCode>(raw);
    const std::string& message = std::get<std::string>(call.args[1]);
    requestPending = false;
    if (call.method == P::kJoinFailed) {
        // A failed rejoin still reached the service.
        if (state == State::Connecting) state = State::Connected;
        // A refused seat is not asked for again; ReconnectAndRejoin returns false until another
        // disconnection from a room saves a new one.
        rejoinRoom.clear();
        listeners.Raise([&](IRoomCallbacks& target) { target.OnJoinRoomFailed(code, message); });
    } else if (call.method == P::kJoinRandomFailed) {
        listeners.Raise([&](IRoomCallbacks& target) { target.OnJoinRandomFailed(code, message); });
    } else {
        listeners.Raise([&](IRoomCallbacks& target) { target.OnCreateRoomFailed(code, message); });
    }
}

void LoopbackRoomClient::OnEntered(const RemoteCall& call) {
    if (!inRoom) return;
    if (!P::HasShape(call, {T::Int})) return Dropped(call, "malformed");
    const int32_t actor = std::get<int32_t>(call.args[0]);
    // A player already listed, for example from the join message, raises no second callback.
    if (std::ranges::find(players, actor) != players.end()) return;
    // Keeps the list ascending, which upper_bound itself needs: 4 goes into 1, 3, 5 between 3 and
    // 5.
    players.insert(std::ranges::upper_bound(players, actor), actor);
    const RoomPlayer player{actor, "", false};
    listeners.Raise([&](IRoomCallbacks& target) { target.OnPlayerEnteredRoom(player); });
}

void LoopbackRoomClient::OnLeft(const RemoteCall& call) {
    if (!inRoom) return;
    if (!P::HasShape(call, {T::Int, T::Int})) return Dropped(call, "malformed");
    const int32_t actor = std::get<int32_t>(call.args[0]);
    std::erase(players, actor);
    // Done before the callback, so a listener already finds the new master, which may be this
    // client.
    SetMaster(std::get<int32_t>(call.args[1]));
    const RoomPlayer player{actor, "", false};
    listeners.Raise([&](IRoomCallbacks& target) { target.OnPlayerLeftRoom(player); });
}

void LoopbackRoomClient::OnLeftRoom(const RemoteCall&) {
    // Changes no state, since LeaveRoom has done that already.
    listeners.Raise([](IRoomCallbacks& target) { target.OnLeftRoom(); });
}

void LoopbackRoomClient::OnDisconnected(const RemoteCall& call) {
    if (!P::HasShape(call, {T::Int})) return Dropped(call, "malformed");
    const int32_t raw = std::get<int32_t>(call.args[0]);
    // The causes run from None, 0, to ConnectFailed, 5. A cause added after ConnectFailed needs
    // this bound moved, or it is dropped.
    if (raw < 0 || raw > static_cast<int32_t>(DisconnectCause::ConnectFailed))
        return Dropped(call, "unknown cause");
    // After a Disconnect from this side the callback is already arranged, and the service's event
    // must not raise it twice.
    if (state == State::Disconnected) return;
    if (inRoom) {
        rejoinRoom = roomName;
        rejoinActor = LocalActorNumber();
    }
    state = State::Disconnected;
    requestPending = false;
    ForgetRoom();
    const auto cause = static_cast<DisconnectCause>(raw);
    listeners.Raise([cause](IRoomCallbacks& target) { target.OnDisconnected(cause); });
}

void LoopbackRoomClient::OnInstantiate(const RemoteCall& call) {
    if (!inRoom) return;
    InstantiateRequest request;
    std::vector<int32_t> ids;
    if (!P::ParseInstantiate(call, request, ids)) return Dropped(call, "malformed");
    // The ids from the message are handed in, so later destroy, owner and stream messages find the
    // same views here.
    InstantiateHere(request, ids);  // a failure leaves a log line and nothing else
}

void LoopbackRoomClient::OnDestroy(const RemoteCall& call) {
    if (!inRoom) return;
    if (!P::HasShape(call, {T::Int})) return Dropped(call, "malformed");
    // Already gone here (say, removed by the game itself): nothing to do.
    if (RoomView* view = registry.Find(std::get<int32_t>(call.args[0]))) DestroyHere(*view);
}

void LoopbackRoomClient::OnOwner(const RemoteCall& call) {
    if (!inRoom) return;
    if (!P::HasShape(call, {T::Int, T::Int})) return Dropped(call, "malformed");
    SetOwnerHere(std::get<int32_t>(call.args[0]), std::get<int32_t>(call.args[1]));
}

void LoopbackRoomClient::OnLoadLevel(const RemoteCall& call) {
    if (!inRoom) return;
    if (!P::HasShape(call, {T::String})) return Dropped(call, "malformed");
    FollowLevel(std::get<std::string>(call.args[0]));
}

void LoopbackRoomClient::OnStream(const RemoteCall& call) {
    if (!inRoom) return;
    // A view that is not registered here passes the owner check and is left to ReadStream.
    const RoomView* view = registry.Find(call.viewId);
    // Only the owner's state counts; anyone else writing a view's stream is refused.
    if (view && view->OwnerActorNumber() != call.senderActor)
        return Dropped(call, "sender does not own the view");
    ++receivedStreams;
    received.Assign(call.args);
    registry.ReadStream(call.viewId, received);
}

void LoopbackRoomClient::OnRemoteCall(const RemoteCall& call) {
    if (!inRoom) return;
    ++receivedCalls;
    // Counted and copied before delivery, so both hold even if no view here takes the call.
    lastReceived = call;
    registry.Deliver(call);
}

}  // namespace varnhold::platform
