/*
 * Runs a player's room membership over NATS: seats and listings live in a key-value directory,
 * while members talk by publishing on a subject per room and actor. Blocking work runs on the
 * worker, which posts its results back; Tick runs those events, then polls the room's
 * subscription, keeps presence and sends view streams. `generation` tells which connection a
 * posted result belongs to, so answers for a dropped one are ignored. Each client works out the
 * master from its own sorted player list.
 */
#include "platform/room/NatsRoomClient.h"

#include <fmt/format.h>
#include <nats/nats.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

#include "platform/room/LoopbackProtocol.h"
#include "platform/room/NatsLink.h"
#include "platform/room/RemoteCallCodec.h"

namespace varnhold::platform {

namespace {

// The service's own messages share the loopback service's names and layouts where they mean the same.
using P = LoopbackProtocol;
using T = RemoteArgType;

// The actor number the registry starts with, before any room has given this client one.
constexpr int32_t kActorOutsideRooms = 1;
constexpr const char* kEntered = P::kEntered;  // () a member took its seat: catch it up
constexpr const char* kLeft = P::kLeft;        // (for good) a member left or disconnected
constexpr const char* kPing = "@ping";         // () still here
constexpr const char* kObjects =
    "@objects";  // (instantiation ids) the sender's networked objects, all of them
// Messages drained in one tick at most, so a flood cannot hold a frame forever.
constexpr int kMostMessagesPerTick = 20000;
// A connection that failed this recently is not tried again at once.
constexpr auto kRetryPause = std::chrono::milliseconds(500);

// Wall time rather than a steady clock's, because it is handed to the directory that several
// machines share. Each directory object gets a fresh reading.
int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The sender is the subject's last token, a positive actor number; 0 when it is not one.
int32_t SenderOf(std::string_view subject) {
    // A subject ending in ".7" gives 7. One ending in ".7x" leaves a character unread, ".-3" is
    // not positive and a number too big for 32 bits sets `fault`, so these all give 0, which
    // Handle refuses.
    const size_t dot = subject.rfind('.');
    const std::string_view token = dot == std::string_view::npos ? subject : subject.substr(dot + 1);
    int32_t actor = 0;
    const auto [end, fault] = std::from_chars(token.data(), token.data() + token.size(), actor);
    return fault == std::errc() && end == token.data() + token.size() && actor > 0 ? actor : 0;
}

}  // namespace

// The random token goes with every create, random join and rejoin and stays the same for the
// client's lifetime, so a rejoin presents the token its seat was taken with.
NatsRoomClient::NatsRoomClient(NatsRoomConfig config, LogSink* log)
    : RoomClientBase(log), config(std::move(config)), sessionToken(NatsRoomDirectory::RandomHex(16)) {
    registry.SetLocalActor(kActorOutsideRooms, true);
}

NatsRoomClient::~NatsRoomClient() {
    // A program that closes gives its seat up for good rather than leaving it to wait.
    if (inRoom) LeaveRoom();
    // Comes after LeaveRoom, which needs the link to publish and to queue its directory request;
    // that queued task holds its own share of the link.
    DropLink();
}

// --- connection

void NatsRoomClient::OpenLink(std::function<void(NatsLink&, uint64_t)> afterOpen) {
    DropLink();
    // The new number makes every event still on its way from an earlier link stale. The link's
    // callback and the worker task below both carry it.
    const uint64_t gen = ++generation;
    NatsRoomConfig settings = config;
    settings.url = url;
    NatsWorker* w = &worker;
    // The link calls this on a library thread, so it only posts; OnLost itself runs from Tick,
    // where the client's state may be touched.
    link = std::make_shared<NatsLink>(settings, [this, w, gen] { w->Post([this, gen] { OnLost(gen); }); });
    // Decided here, on the thread that writes `lastConnectFailure`; the sleep itself happens on
    // the worker, so no frame waits for it.
    const bool pause = Clock::now() - lastConnectFailure < kRetryPause;
    worker.Run([this, w, gen, pause, cut = networkCut, shared = link, afterOpen = std::move(afterOpen)] {
        if (pause) std::this_thread::sleep_for(kRetryPause);
        std::string error = "the network is cut";
        // With the network cut, Open is not called and the text set above becomes the reported
        // error.
        const bool ok = !cut && shared->Open(error);
        // Posted before `afterOpen` runs, so the outcome of the connection is queued ahead of any
        // join result that `afterOpen` posts.
        w->Post([this, gen, ok, error] { OnOpened(gen, ok, error); });
        if (ok && afterOpen) afterOpen(*shared, gen);
    });
}

void NatsRoomClient::DropLink() {
    // Closing a link can wait seconds for the library, so the subscription and this client's share
    // of the link are handed to the worker.
    if (roomSub || link)
        worker.Run([sub = roomSub, shared = std::move(link)]() mutable {
            // With a link, the subscription is only retired and gets freed when the link closes;
            // freeing it now could pull it from under the connection's reader.
            if (shared)
                shared->Retire(sub);
            else if (sub)
                natsSubscription_Destroy(sub);
            shared.reset();  // the last owner closes the connection, here on the worker
        });
    roomSub = nullptr;
    link.reset();
}

// True means only that an attempt has begun. The outcome comes in a later Tick as
// OnConnectedToMaster or OnDisconnected. An empty server address falls back to the configured one.
bool NatsRoomClient::ConnectUsingSettings(const ServerSettings& settings) {
    if (state != State::Disconnected) return false;
    const std::string wanted = settings.serverAddress.empty() ? config.url : settings.serverAddress;
    std::string error;
    if (!NatsRoomConfig::CheckAddress(wanted, error)) {
        LogError("Cannot connect to the room service: " + error);
        return false;
    }
    url = wanted;
    state = State::Connecting;
    OpenLink(nullptr);
    return true;
}

void NatsRoomClient::OnOpened(uint64_t gen, bool ok, const std::string& error) {
    // Besides stale connections, this skips a client that has been disconnected since the attempt
    // began.
    if (gen != generation || state != State::Connecting) return;
    if (ok) {
        // While connecting, a pending request can only be a rejoin. The state then stays
        // Connecting and no callback is raised, since OnJoinResult finishes both.
        if (!requestPending) {
            state = State::Connected;
            listeners.Raise([](IRoomCallbacks& target) { target.OnConnectedToMaster(); });
        }
        return;
    }
    state = State::Disconnected;
    requestPending = false;
    // Starts the retry pause that OpenLink checks on the next attempt.
    lastConnectFailure = Clock::now();
    DropLink();
    LogError("Cannot connect to the room service: " + error);
    listeners.Raise([](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ConnectFailed); });
}

// Reached from the link's callback through the worker's events, and directly from CutNetwork.
void NatsRoomClient::OnLost(uint64_t gen) {
    if (gen != generation || state == State::Disconnected) return;
    // The seat is remembered before ForgetRoom clears `room`. A non-empty `rejoinRoom` also makes
    // ForgetRoom keep the objects this client owns.
    if (inRoom) {
        rejoinRoom = room.name;
        rejoinActor = LocalActorNumber();
    }
    state = State::Disconnected;
    requestPending = false;
    ForgetRoom();
    DropLink();
    // Voids what the worker has yet to answer: a join begun under generation 4 finds 5 here and is
    // discarded by OnJoinResult.
    ++generation;
    LogError("The connection to the room service was lost");
    listeners.Raise([](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ServerDisconnect); });
}

// Keeps the seat for ReconnectAndRejoin, unlike LeaveRoom. The message and the directory request
// must go out before ForgetRoom and DropLink, because both need the room and the link.
void NatsRoomClient::Disconnect() {
    if (state == State::Disconnected) return;
    if (inRoom) {
        rejoinRoom = room.name;
        rejoinActor = LocalActorNumber();
        // False means not for good, so the receivers take the player off their lists but leave its
        // objects standing.
        Publish(P::Message(kLeft, {false}));
        InDirectory([name = rejoinRoom, actor = rejoinActor](NatsRoomDirectory& d) {
            d.SetSeatActive(name, actor, false);
        });
    }
    state = State::Disconnected;
    requestPending = false;
    ForgetRoom();
    DropLink();
    ++generation;
    // The callback goes through Later, so listeners do not run inside the caller's own call.
    Later([this] {
        listeners.Raise(
            [](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ClientDisconnect); });
    });
}

// Cutting acts at once as a lost connection, and further connection attempts fail until the cut is
// lifted. Lifting it does not reconnect by itself.
void NatsRoomClient::CutNetwork(bool cut) {
    networkCut = cut;
    if (cut && state != State::Disconnected) OnLost(generation);
}

// Needs a seat remembered by OnLost or Disconnect; after LeaveRoom or a failed rejoin there is
// none and this returns false.
bool NatsRoomClient::ReconnectAndRejoin() {
    if (state != State::Disconnected || rejoinRoom.empty()) return false;
    state = State::Connecting;
    // Together with the Connecting state this keeps OnOpened quiet on success, so the game hears
    // one outcome: the rejoin's.
    requestPending = true;
    NatsWorker* w = &worker;
    OpenLink([this, w, name = rejoinRoom, actor = rejoinActor, token = sessionToken,
              topic = config.subjectPrefix](NatsLink& opened, uint64_t gen) {
        NatsRoomDirectory directory(opened, WallMs());
        // The seat is claimed before subscribing, so a refused rejoin never makes a subscription.
        NatsJoinResult result = directory.Rejoin(name, actor, token);
        std::string error;
        natsSubscription* sub = nullptr;
        if (result.ok) sub = opened.Subscribe(topic + "." + NatsRoomToken(name) + ".*", error);
        w->Post([this, gen, result = std::move(result), sub, error, problems = directory.Problems()] {
            for (const std::string& line : problems) LogError(line);
            OnJoinResult(gen, result, sub, P::kJoinFailed, error);
        });
    });
    return true;
}

// Logs the first obstacle that applies. `requestPending` allows one matchmaking request at a time
// and is cleared when its result arrives or the connection goes.
bool NatsRoomClient::RequireConnectedOutsideRoom(const char* request) const {
    const char* why = state != State::Connected ? "needs a connection to the room service"
                      : inRoom                  ? "is not possible inside a room"
                      : requestPending          ? "waits for the previous room request"
                                                : nullptr;
    if (why) LogError(fmt::format("{} {}", request, why));
    return why == nullptr;
}

// Sends a change to the directory without reporting a result to the caller; only the problems are
// logged, back on the tick. Without a link the request is dropped. The task's share of the link
// keeps it open until the request is done, even if DropLink runs meanwhile.
void NatsRoomClient::InDirectory(std::function<void(NatsRoomDirectory&)> request) {
    if (!link) return;
    NatsWorker* w = &worker;
    worker.Run([this, w, shared = link, request = std::move(request)] {
        NatsRoomDirectory directory(*shared, WallMs());
        request(directory);
        if (!directory.Problems().empty())
            w->Post([this, problems = directory.Problems()] {
                for (const std::string& line : problems) LogError(line);
            });
    });
}

// --- matchmaking

bool NatsRoomClient::JoinLobby() {
    // No request goes to the service: joining the lobby is just a state check and a deferred
    // callback.
    if (state != State::Connected) {
        LogError("Joining the lobby needs a connection to the room service");
        return false;
    }
    Later([this] { listeners.Raise([](IRoomCallbacks& target) { target.OnJoinedLobby(); }); });
    return true;
}

bool NatsRoomClient::JoinRandomRoom(const RoomProperties& expected, int32_t maxPlayers) {
    if (!RequireConnectedOutsideRoom("Joining a random room")) return false;
    // The request runs on the worker, so it carries copies of the version and token instead of
    // reading this client's members there.
    RequestJoin([expected, maxPlayers, version = GameVersion(), token = sessionToken](
                    NatsRoomDirectory& d) { return d.JoinRandom(expected, maxPlayers, version, token); },
                P::kJoinRandomFailed);
    return true;
}

bool NatsRoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!RequireConnectedOutsideRoom("Creating a room")) return false;
    RequestJoin([name, options, version = GameVersion(), token = sessionToken](
                    NatsRoomDirectory& d) { return d.Create(name, options, version, token); },
                P::kCreateFailed);
    return true;
}

// Shared by creating and random joining; `failureEvent` only selects which failure callback
// OnJoinResult raises. Callers check first that the client is connected, outside a room and not
// already waiting.
void NatsRoomClient::RequestJoin(JoinRequest request, const char* failureEvent) {
    requestPending = true;
    NatsWorker* w = &worker;
    // The generation is taken now, not when the worker gets to the task, so a disconnect in
    // between makes the answer stale.
    worker.Run([this, w, gen = generation, shared = link, request = std::move(request), failureEvent,
                topic = config.subjectPrefix] {
        NatsRoomDirectory directory(*shared, WallMs());
        NatsJoinResult result = request(directory);
        std::string error;
        natsSubscription* sub = nullptr;
        if (result.ok) {
            // The star matches one token, the sender's actor number, so one subscription hears the
            // whole room. Messages that arrive before EnterRoom runs wait in it until Poll reads
            // them.
            sub = shared->Subscribe(topic + "." + NatsRoomToken(result.room.name) + ".*", error);
            if (!sub) directory.Leave(result.room.name, result.actor);  // a seat nobody would ever hear from
        }
        w->Post([this, gen, result = std::move(result), sub, failureEvent, error,
                 problems = directory.Problems()] {
            // Logged here rather than in the task, because this part runs from Tick.
            for (const std::string& line : problems) LogError(line);
            OnJoinResult(gen, result, sub, failureEvent, error);
        });
    });
}

void NatsRoomClient::OnJoinResult(uint64_t gen, NatsJoinResult result, natsSubscription* sub,
                                  const char* failureEvent, const std::string& subscribeError) {
    if (gen != generation) {  // disconnected meanwhile: the answer belongs to a closed connection
        if (sub) worker.Run([sub] { natsSubscription_Destroy(sub); });
        return;
    }
    // Cleared only after the generation check, so a stale answer cannot release the flag of a
    // newer request.
    requestPending = false;
    if (state == State::Connecting) state = State::Connected;  // a rejoin reached the service either way
    if (result.ok && sub) return EnterRoom(std::move(result), sub);
    // A seat was granted but the room cannot be heard, so the result is turned into an ordinary
    // failure with its own code and text.
    if (result.ok) {
        LogError("Cannot hear the room: " + subscribeError);
        result.code = RoomErrorCode::NotAvailable;
        result.message = "The room's messages cannot be received";
    }
    const std::string message = result.message;
    const RoomErrorCode code = result.code;
    // Compared as text, since equal pointers are not guaranteed for equal names. Only a failed
    // rejoin forgets the remembered seat.
    if (failureEvent == std::string_view(P::kJoinFailed)) {
        rejoinRoom.clear();
        listeners.Raise([&](IRoomCallbacks& target) { target.OnJoinRoomFailed(code, message); });
    } else if (failureEvent == std::string_view(P::kJoinRandomFailed)) {
        listeners.Raise([&](IRoomCallbacks& target) { target.OnJoinRandomFailed(code, message); });
    } else {
        listeners.Raise([&](IRoomCallbacks& target) { target.OnCreateRoomFailed(code, message); });
    }
}

void NatsRoomClient::EnterRoom(NatsJoinResult result, natsSubscription* sub) {
    // Must come before `rejoinRoom` is cleared below, as this comparison is what tells a return
    // from a first visit.
    if (result.room.name != rejoinRoom) ownObjects.clear();  // another room: what was ours is not in it
    roomSub = sub;
    inRoom = true;
    rejoinRoom.clear();
    room = std::move(result.room);
    // The master flag is provisional: it depends on `players`, which is filled next, and SetMaster
    // then sets it properly.
    registry.SetLocalActor(result.actor, false);
    players = room.ActiveActors();
    // The local player must be in its own list, or the master could be worked out without it.
    if (std::ranges::find(players, result.actor) == players.end()) players.push_back(result.actor);
    // The order carries meaning: MasterActor takes the front and Admit inserts by binary search.
    // Actor 3 joining 5 and 2 gives 2, 3, 5 with 2 as master.
    std::ranges::sort(players);
    silent.clear();
    const Clock::time_point now = Clock::now();
    // Members count as heard from now, so each gets a full presence timeout before it can be taken
    // for silent.
    for (int32_t actor : players) lastHeard[actor] = now;
    lastPing = lastListing = now;
    SetMaster();
    // Everyone in the room hears of this player before any other message of it.
    Publish(P::Message(kEntered));
    if (result.created) listeners.Raise([](IRoomCallbacks& target) { target.OnCreatedRoom(); });
    listeners.Raise([](IRoomCallbacks& target) { target.OnJoinedRoom(); });
    // A late joiner follows the master's scene; a returning player already shows it.
    if (!room.level.empty() && room.level != loadedLevel) FollowLevel(room.level);
}

bool NatsRoomClient::LeaveRoom() {
    if (!inRoom) return false;
    // Sent while `inRoom` is still true, since Publish refuses outside a room. True means for
    // good, which lets the others remove this player's objects if the room cleans up.
    Publish(P::Message(kLeft, {true}));
    const std::string name = room.name;
    const int32_t actor = LocalActorNumber();
    NatsWorker* w = &worker;
    if (link)
        worker.Run([this, w, shared = link, sub = roomSub, name, actor] {
            // Delivery ends before the seat is given up, and OnLeftRoom is posted only once the
            // directory has been asked to free it.
            shared->Retire(sub);
            NatsRoomDirectory(*shared, WallMs()).Leave(name, actor);
            w->Post([this] { listeners.Raise([](IRoomCallbacks& target) { target.OnLeftRoom(); }); });
        });
    // The task above now has the subscription, so it is cleared here to keep DropLink from
    // retiring it a second time.
    roomSub = nullptr;
    rejoinRoom.clear();  // left on purpose: no seat to return to
    // With `rejoinRoom` empty this also drops the owned objects. It empties `room`, which is why
    // the name and actor were copied first.
    ForgetRoom();
    return true;
}

void NatsRoomClient::ForgetRoom() {
    inRoom = false;
    room = {};
    players.clear();
    silent.clear();
    lastHeard.clear();
    // Kept for a rejoin: the objects still exist, and the catch-up this client sends on its return must
    // list them, or the others would take them for gone.
    if (rejoinRoom.empty()) ownObjects.clear();
    // The actor number stays the one the room gave; only the master flag changes.
    registry.SetLocalActor(registry.LocalActor(), true);  // alone again: scene views are ours
}

// The lowest actor number present is the master, and 0 stands for nobody. No message announces a
// change: with players 2, 3 and 5, the loss of 2 makes 3 the master on each client that notices
// it.
int32_t NatsRoomClient::MasterActor() const { return players.empty() ? 0 : players.front(); }

// Tells the registry whether this client is the master; needed after each change to `players`.
void NatsRoomClient::SetMaster() {
    registry.SetLocalActor(registry.LocalActor(), MasterActor() == registry.LocalActor());
}

bool NatsRoomClient::LoadLevel(const std::string& sceneName) {
    if (inRoom && !IsMasterClient()) {
        LogError(
            fmt::format("Cannot load \"{}\" for the room: only the master client loads levels", sceneName));
        return false;
    }
    // Loaded here first, so a scene that fails to load is announced to nobody.
    if (!LoadSceneHere(sceneName)) return false;
    Loaded(sceneName);
    if (inRoom && AutomaticallySyncScene()) {
        // The message reaches the members present; the directory entry is for those who join
        // later, who read it in EnterRoom.
        Publish(P::Message(P::kLoadLevel, {sceneName}));
        InDirectory([name = room.name, sceneName](NatsRoomDirectory& d) { d.SetLevel(name, sceneName); });
    }
    return true;
}

bool NatsRoomClient::SetRoomVisible(bool visible) {
    if (!inRoom) return false;
    // The local copy changes at once because KeepPresence reads it to decide on refreshing the
    // listing; the directory follows on the worker. SetRoomOpen works the same way.
    room.options.isVisible = visible;
    InDirectory([name = room.name, visible](NatsRoomDirectory& d) { d.SetVisible(name, visible); });
    return true;
}

bool NatsRoomClient::SetRoomOpen(bool open) {
    if (!inRoom) return false;
    room.options.isOpen = open;
    InDirectory([name = room.name, open](NatsRoomDirectory& d) { d.SetOpen(name, open); });
    return true;
}

// --- networked objects and calls

RoomView* NatsRoomClient::Instantiate(const std::string& path, Vector3 position, Quaternion rotation) {
    const InstantiateRequest request{path, position, rotation, LocalActorNumber()};
    std::vector<int32_t> ids;
    RoomView* root = InstantiateHere(request, {}, &ids);
    // A failed creation returns null and is neither recorded nor announced. Outside a room the
    // object exists only here.
    if (root && inRoom) {
        // Recorded under the first view id, which stands for the whole object, so SendCatchUp can
        // repeat the same request with the same ids.
        ownObjects[ids.front()] = {request, ids};
        Publish(P::InstantiateMessage(request, ids));
    }
    return root;
}

bool NatsRoomClient::Destroy(RoomView& view) {
    const std::optional<int32_t> instantiation = DestroyAsMember(view);
    if (!instantiation) return false;
    ownObjects.erase(*instantiation);
    // An instantiation id of 0 means there is no object to name to the others, so the view goes
    // here without a message.
    if (*instantiation != 0 && inRoom) Publish(P::Message(P::kDestroy, {*instantiation}));
    return true;
}

bool NatsRoomClient::UnregisterView(int32_t viewId) {
    // Publishes nothing: members already present learn of it only through the shorter object list
    // in this client's next catch-up.
    if (!registry.Unregister(viewId)) return false;
    ownObjects.erase(viewId);  // the owner's game removed it: members who join later must not build it
    return true;
}

bool NatsRoomClient::TransferOwnership(int32_t viewId, int32_t newOwnerActor) {
    if (!TransferAsMember(viewId, newOwnerActor, inRoom)) return false;
    if (inRoom) Publish(P::Message(P::kOwner, {viewId, newOwnerActor}));
    return true;
}

bool NatsRoomClient::SendRemoteCall(int32_t viewId, const std::string& method, std::vector<RemoteArg> args) {
    // Receivers hand reserved names to the service's own handlers, so a game method must not use
    // one.
    if (RefusedAsReserved(method)) return false;
    if (!inRoom) return false;  // nobody to hear it, as in a local battle
    if (!Publish(RemoteCall{viewId, method, std::move(args), LocalActorNumber()})) return false;
    // Counts only calls the link accepted, not those refused for encoding, size or a missing
    // connection.
    ++sentCalls;
    return true;
}

// For actor 3 the subject ends in ".3": the members' wildcard matches it, and SenderOf reads the 3
// back as the sender.
std::string NatsRoomClient::RoomSubject(int32_t actor) const {
    return fmt::format("{}.{}.{}", config.subjectPrefix, NatsRoomToken(room.name), actor);
}

// The one way out for room messages: it encodes, checks the size and publishes under the local
// actor's subject. False means nothing was sent; encoding and size failures are logged, while a
// missing room or link is not.
bool NatsRoomClient::Publish(const RemoteCall& call) {
    if (!inRoom || !link) return false;
    // One buffer serves every message and keeps its capacity, so it must be cleared before each
    // encoding.
    scratch.clear();
    std::string error;
    if (!RemoteCallCodec::Encode(call, scratch, &error)) {
        LogError(fmt::format("Room message \"{}\" not sent: {}", call.method, error));
        return false;
    }
    // Receive applies the same limit, so an oversized message is stopped here once instead of
    // being refused by each member.
    if (scratch.size() > config.maxMessageBytes) {
        LogError(fmt::format("Room message \"{}\" not sent: {} bytes, at most {}", call.method,
                             scratch.size(), config.maxMessageBytes));
        return false;
    }
    if (!link->Publish(RoomSubject(LocalActorNumber()), scratch)) return false;
    ++published;
    return true;
}

void NatsRoomClient::SendStreams(float deltaSeconds) {
    // The pump is advanced before `inRoom` is looked at, so its timing runs on outside a room too.
    if (!pump.Advance(deltaSeconds) || !inRoom) return;
    registry.WriteStreams([this](int32_t viewId, ViewStream& stream) {
        Publish(RemoteCall{viewId, P::kStream, stream.Values(), LocalActorNumber()});
    });
}

// --- delivery

void NatsRoomClient::Tick(float deltaSeconds) {
    if (holdTicks > 0) --holdTicks;
    // Runs before Poll, so a join that has just finished can have its waiting messages read in the
    // same tick. Events also run while a level load holds the messages back.
    for (auto& event : worker.TakeEvents()) event();
    Poll();
    KeepPresence();
    SendStreams(deltaSeconds);
}

void NatsRoomClient::Poll() {
    // The conditions are tested again after each message, because handling one may leave the room
    // or load a level; what is left waits in the subscription for a later tick.
    for (int n = 0; roomSub && holdTicks == 0 && n < kMostMessagesPerTick; ++n) {
        natsMsg* msg = nullptr;
        // A timeout of 0 does not wait: with nothing queued the call returns a status other than
        // NATS_OK and polling ends for this tick.
        const natsStatus s = natsSubscription_NextMsg(&msg, roomSub, 0);
        if (s == NATS_SLOW_CONSUMER) {
            LogError("Room messages were lost: this client fell too far behind");
            // The messages still queued remain readable, so the loop goes on; the report uses up
            // one of the tick's turns.
            continue;
        }
        if (s != NATS_OK) return;
        const auto* data = reinterpret_cast<const uint8_t*>(natsMsg_GetData(msg));
        // Receive works on the message's own memory, so the message is destroyed only after it
        // returns.
        Receive(natsMsg_GetSubject(msg), {data, static_cast<size_t>(natsMsg_GetDataLength(msg))});
        natsMsg_Destroy(msg);
    }
}

void NatsRoomClient::Receive(const char* subject, std::span<const uint8_t> bytes) {
    const int32_t sender = SenderOf(subject);
    // Checked before decoding, so an oversized message costs no more than a log line.
    if (bytes.size() > config.maxMessageBytes) {
        LogError(fmt::format("Room message of {} bytes from actor {} refused: at most {}", bytes.size(),
                             sender, config.maxMessageBytes));
        return;
    }
    std::string error;
    std::optional<RemoteCall> call = P::Decode(bytes, error);
    if (!call) {
        LogError(
            fmt::format("Room message of {} bytes from actor {} dropped: {}", bytes.size(), sender, error));
        return;
    }
    // Who sent it is the subject's word, never the message's claim.
    call->senderActor = sender;
    Handle(*call);
}

// Null means the method is not a known service message; Handle then tells an unknown reserved name
// from an ordinary remote call.
NatsRoomClient::Handler NatsRoomClient::EventHandler(const std::string& method) {
    static const std::map<std::string_view, Handler> kHandlers = {
        {kEntered, &NatsRoomClient::OnEntered},
        {kLeft, &NatsRoomClient::OnLeft},
        {kPing, &NatsRoomClient::OnPing},
        {kObjects, &NatsRoomClient::OnObjects},
        {P::kInstantiate, &NatsRoomClient::OnInstantiate},
        {P::kDestroy, &NatsRoomClient::OnDestroy},
        {P::kOwner, &NatsRoomClient::OnOwner},
        {P::kLoadLevel, &NatsRoomClient::OnLoadLevel},
        {P::kStream, &NatsRoomClient::OnStream},
    };
    auto it = kHandlers.find(method);
    return it == kHandlers.end() ? nullptr : it->second;
}

void NatsRoomClient::Handle(const RemoteCall& call) {
    // A handler or listener may have left the room while messages were still being read.
    if (!inRoom) return;
    // Actor 0 is what SenderOf gives for a subject without a usable number.
    if (call.senderActor == 0 || call.senderActor == LocalActorNumber())
        return Dropped(call, "the subject names no other player");
    const bool member = std::ranges::find(players, call.senderActor) != players.end();
    // A newcomer is not in the list yet, so its entering message alone may come from a stranger.
    if (call.method != kEntered) {
        if (silent.contains(call.senderActor))
            Admit(call.senderActor, false);  // silent for a while, not gone
        else if (!member)
            return Dropped(call, "the sender is not in the room");
    }
    // Any message from a member counts as a sign of life, so the periodic ping matters mainly for
    // members with nothing else to say.
    lastHeard[call.senderActor] = Clock::now();
    if (Handler handler = EventHandler(call.method)) return (this->*handler)(call);
    if (P::IsReserved(call.method)) return Dropped(call, "unknown service message");
    OnRemoteCall(call);
}

void NatsRoomClient::Dropped(const RemoteCall& call, const char* why) const {
    LogError(
        fmt::format("Room message \"{}\" from actor {} dropped: {}", call.method, call.senderActor, why));
}

// Does three timed jobs: pings the others, takes members not heard from off the list, and as
// master keeps the matchmaking listing fresh.
void NatsRoomClient::KeepPresence() {
    if (!inRoom) return;
    const Clock::time_point now = Clock::now();
    if (now - lastPing >= std::chrono::milliseconds(config.pingIntervalMs)) {
        lastPing = now;
        Publish(P::Message(kPing));
    }
    const auto timeout = std::chrono::milliseconds(config.presenceTimeoutMs);
    // Walks a copy, because silent players are erased from `players` inside the loop.
    for (int32_t actor : std::vector<int32_t>(players)) {
        // A missing `lastHeard` entry would read as the clock's zero time and look long silent, so
        // EnterRoom and Handle stamp the members they list.
        if (actor == LocalActorNumber() || now - lastHeard[actor] < timeout) continue;
        std::erase(players, actor);
        // Remembered apart from players who left, so that Handle takes the actor back on its next
        // message instead of refusing it as a stranger.
        silent.insert(actor);
        // Comes before the master check, so a silent master is replaced first. With players 1, 2
        // and 3, when 1 goes quiet client 2 becomes master and marks the seat inactive, while
        // client 3 only tells its listeners.
        SetMaster();
        if (IsMasterClient())
            InDirectory(
                [name = room.name, actor](NatsRoomDirectory& d) { d.SetSeatActive(name, actor, false); });
        const RoomPlayer player{actor, "", false};
        listeners.Raise([&](IRoomCallbacks& target) { target.OnPlayerLeftRoom(player); });
    }
    // A room still waiting for players keeps its matchmaking listing alive.
    const bool waiting =
        room.options.isVisible && room.options.isOpen &&
        (room.options.maxPlayers <= 0 || static_cast<int32_t>(players.size()) < room.options.maxPlayers);
    // Only the master refreshes, so the members do not all write the same entry. At a lifetime of
    // 30000 ms it does so every 10000 ms, which leaves slack for a late or failed refresh.
    if (waiting && IsMasterClient() &&
        now - lastListing >= std::chrono::milliseconds(config.listingLifetimeMs / 3)) {
        lastListing = now;
        InDirectory([name = room.name](NatsRoomDirectory& d) { d.RefreshListing(name); });
    }
}

// Puts a player on the list, either as a newcomer (`raiseEntered`) or as one returning from
// silence. A player already listed changes nothing and raises nothing.
void NatsRoomClient::Admit(int32_t actor, bool raiseEntered) {
    silent.erase(actor);
    if (std::ranges::find(players, actor) != players.end()) return;
    // Inserting at the upper bound keeps the list ascending, which MasterActor relies on.
    players.insert(std::ranges::upper_bound(players, actor), actor);
    SetMaster();
    if (!raiseEntered) {
        // Counterpart of the inactive mark that KeepPresence has the master write when a player
        // goes silent.
        if (IsMasterClient())
            InDirectory(
                [name = room.name, actor](NatsRoomDirectory& d) { d.SetSeatActive(name, actor, true); });
        return;
    }
    const RoomPlayer player{actor, "", false};
    listeners.Raise([&](IRoomCallbacks& target) { target.OnPlayerEnteredRoom(player); });
}

// Repeats this client's objects to the whole room. Members that know them skip the repeats in
// OnInstantiate, and a newcomer builds them.
void NatsRoomClient::SendCatchUp() {
    std::vector<int32_t> ids;
    for (const auto& [id, object] : ownObjects) {
        Publish(P::InstantiateMessage(object.request, object.ids));
        ids.push_back(id);
    }
    // Sent last, after the objects it lists, and even when the list is empty: that tells the
    // receivers that this client has no objects left.
    Publish(P::Message(kObjects, {ids}));
}

void NatsRoomClient::FollowLevel(const std::string& sceneName) {
    // A game that does not sync scenes ignores the master's level, both on joining and on a later
    // message.
    if (!AutomaticallySyncScene()) return;
    // `loadedLevel` changes only after a successful load, so a failed one is not taken for the
    // scene being shown.
    if (LoadSceneHere(sceneName)) Loaded(sceneName);
}

void NatsRoomClient::Loaded(const std::string& sceneName) {
    loadedLevel = sceneName;
    // Tick lowers the count before polling: the next tick brings it to 1 and reads nothing, the
    // one after brings it to 0 and reads again. Messages thus wait one whole tick after a load.
    holdTicks = 2;
}

// --- events

void NatsRoomClient::OnEntered(const RemoteCall& call) {
    if (!call.args.empty()) return Dropped(call, "malformed");
    Admit(call.senderActor, true);
    // Each member answers with its own objects, so the newcomer gets the full set from all of them
    // together. It subscribed before announcing itself, so the answers reach it.
    SendCatchUp();
}

void NatsRoomClient::OnLeft(const RemoteCall& call) {
    if (!P::HasShape(call, {T::Bool})) return Dropped(call, "malformed");
    const int32_t actor = call.senderActor;
    std::erase(players, actor);
    silent.erase(actor);
    // Done before the cleanup and the callback, so both already see the new master.
    SetMaster();
    // Only a departure for good removes objects, and only if the room is set to clean up; a player
    // that may return finds its objects still there.
    if (std::get<bool>(call.args[0]) && room.options.cleanupCacheOnLeave) {
        // The ids are gathered first because destroying changes the registry being walked. Only
        // views whose id equals their instantiation id are taken, so an object with several views
        // is listed once.
        std::vector<int32_t> doomed;
        for (int32_t id : registry.Ids())
            if (const RoomView* view = registry.Find(id);
                view && view->OwnerActorNumber() == actor && view->InstantiationId() == id)
                doomed.push_back(id);
        // Each id is looked up again, since destroying one object may already have removed another
        // on the list.
        for (int32_t id : doomed)
            if (RoomView* view = registry.Find(id)) DestroyHere(*view);
    }
    const RoomPlayer player{actor, "", false};
    listeners.Raise([&](IRoomCallbacks& target) { target.OnPlayerLeftRoom(player); });
}

void NatsRoomClient::OnInstantiate(const RemoteCall& call) {
    InstantiateRequest request;
    std::vector<int32_t> ids;
    if (!P::ParseInstantiate(call, request, ids)) return Dropped(call, "malformed");
    // A peer creates objects under its own ids only, so it cannot take over another player's views.
    for (int32_t viewId : ids)
        if (!RoomView::InActorRange(viewId, call.senderActor))
            return Dropped(call, "view ids outside the sender's range");
    if (registry.Find(ids.front())) return;  // known already (a catch-up repeats what arrived before)
    // The owner is the sender, whatever the message itself says.
    request.ownerActor = call.senderActor;
    InstantiateHere(request, ids);  // a failure leaves a log line and nothing else
}

void NatsRoomClient::OnDestroy(const RemoteCall& call) {
    if (!P::HasShape(call, {T::Int})) return Dropped(call, "malformed");
    RoomView* view = registry.Find(std::get<int32_t>(call.args[0]));
    if (!view) return;  // already gone here
    // The master may destroy other players' objects as well; anyone else only what they own.
    if (view->OwnerActorNumber() != call.senderActor && MasterActor() != call.senderActor)
        return Dropped(call, "the sender neither owns the view nor is the master client");
    DestroyHere(*view);
}

// Comes after the sender's repeated objects and removes the ones missing from its list. The range
// check spares objects that another player made and handed to the sender, since those are not in
// the sender's list.
void NatsRoomClient::OnObjects(const RemoteCall& call) {
    if (!P::HasShape(call, {T::IntArray})) return Dropped(call, "malformed");
    const auto& alive = std::get<std::vector<int32_t>>(call.args[0]);
    // What the sender made and no longer has went while this player was away.
    std::vector<int32_t> gone;
    for (int32_t id : registry.Ids())
        if (const RoomView* view = registry.Find(id);
            view && view->InstantiationId() == id && view->OwnerActorNumber() == call.senderActor &&
            RoomView::InActorRange(id, call.senderActor) && std::ranges::find(alive, id) == alive.end())
            gone.push_back(id);
    for (int32_t id : gone)
        if (RoomView* view = registry.Find(id)) DestroyHere(*view);
}

void NatsRoomClient::OnOwner(const RemoteCall& call) {
    if (!P::HasShape(call, {T::Int, T::Int})) return Dropped(call, "malformed");
    const int32_t viewId = std::get<int32_t>(call.args[0]);
    const RoomView* view = registry.Find(viewId);
    // For a view not known here, the id's range stands in for the owner. A permitted transfer of
    // such a view is accepted without a log line and changes nothing.
    const bool owns = view ? view->OwnerActorNumber() == call.senderActor
                           : RoomView::InActorRange(viewId, call.senderActor);
    if (!owns && MasterActor() != call.senderActor)
        return Dropped(call, "the sender neither owns the view nor is the master client");
    if (view) SetOwnerHere(viewId, std::get<int32_t>(call.args[1]));
}

void NatsRoomClient::OnLoadLevel(const RemoteCall& call) {
    if (!P::HasShape(call, {T::String})) return Dropped(call, "malformed");
    // Judged by this client's own player list, not by anything the message says.
    if (MasterActor() != call.senderActor) return Dropped(call, "only the master client loads levels");
    FollowLevel(std::get<std::string>(call.args[0]));
}

void NatsRoomClient::OnStream(const RemoteCall& call) {
    const RoomView* view = registry.Find(call.viewId);
    // Only the owner's state counts; anyone else writing a view's stream is refused.
    if (view && view->OwnerActorNumber() != call.senderActor)
        return Dropped(call, "sender does not own the view");
    // Counts streams for views not known here too, as only a wrong owner is refused above.
    ++receivedStreams;
    registry.ReadStream(call.viewId, ViewStream(call.args));
}

// Gets only calls from members whose method name is not reserved, because Handle has sorted out
// the rest.
void NatsRoomClient::OnRemoteCall(const RemoteCall& call) {
    ++receivedCalls;
    lastReceived = call;
    registry.Deliver(call);
}

}  // namespace varnhold::platform
