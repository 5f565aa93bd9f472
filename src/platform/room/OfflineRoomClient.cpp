#include "platform/room/OfflineRoomClient.h"

#include <fmt/format.h>

namespace varnhold::platform {

OfflineRoomClient::OfflineRoomClient(LogSink* log) : RoomClientBase(log) {
    registry.SetLocalActor(kActorNumber, true);
}

// Logs the refused request by name. The callers then return false and queue nothing, so no failure
// callback follows.
bool OfflineRoomClient::RequireConnected(const char* request) const {
    if (state == State::Connected) return true;
    LogError(fmt::format("{} needs a connection to the room service", request));
    return false;
}

bool OfflineRoomClient::ConnectUsingSettings(const ServerSettings&) {
    // Also refused while an earlier attempt is still connecting.
    if (state != State::Disconnected) return false;
    state = State::Connecting;
    Later([this] {
        // A disconnect before this tick cancels the connection.
        if (state != State::Connecting) return;
        // The state changes before the callbacks, so a listener that joins the lobby from inside
        // OnConnectedToMaster already passes RequireConnected.
        state = State::Connected;
        listeners.Raise([](IRoomCallbacks& target) { target.OnConnectedToMaster(); });
    });
    return true;
}

bool OfflineRoomClient::JoinLobby() {
    if (!RequireConnected("Joining the lobby")) return false;
    Later([this] { listeners.Raise([](IRoomCallbacks& target) { target.OnJoinedLobby(); }); });
    return true;
}

bool OfflineRoomClient::JoinRandomRoom(const RoomProperties&, int32_t) {
    if (!RequireConnected("Joining a random room")) return false;
    Later([this] {
        listeners.Raise([](IRoomCallbacks& target) {
            target.OnJoinRandomFailed(RoomErrorCode::NoMatchFound, kNoMatchFound);
        });
    });
    return true;
}

bool OfflineRoomClient::CreateRoom(const std::string&, const RoomOptions&) {
    if (!RequireConnected("Creating a room")) return false;
    Later([this] {
        listeners.Raise([](IRoomCallbacks& target) {
            target.OnCreateRoomFailed(RoomErrorCode::NotAvailable, kNoRoomsOffline);
        });
    });
    return true;
}

void OfflineRoomClient::Disconnect() {
    if (state == State::Disconnected) return;
    // The state drops at once although the callback waits for the tick, so lobby and room requests
    // made in between are refused.
    state = State::Disconnected;
    Later([this] {
        listeners.Raise(
            [](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ClientDisconnect); });
    });
}

RoomView* OfflineRoomClient::Instantiate(const std::string& path, Vector3 position, Quaternion rotation) {
    return InstantiateHere({path, position, rotation, kActorNumber}, {});
}

bool OfflineRoomClient::TransferOwnership(int32_t viewId, int32_t newOwnerActor) {
    return SetOwnerHere(viewId, newOwnerActor);
}

bool OfflineRoomClient::SendRemoteCall(int32_t viewId, const std::string& method,
                                       std::vector<RemoteArg> args) {
    ++sentCalls;
    if (!recording) return true;
    CountSent(method);
    lastSent = RemoteCall{viewId, method, std::move(args), kActorNumber};
    return true;
}

bool OfflineRoomClient::SendBorrowedRemoteCall(int32_t viewId, std::string_view method,
                                               std::span<const RemoteArg> args) {
    ++sentCalls;
    if (!recording) return true;
    CountSent(method);
    // Assigned member by member, so the record's storage is reused from call to call.
    if (!lastSent) lastSent.emplace();
    lastSent->viewId = viewId;
    lastSent->method.assign(method);
    lastSent->args.assign(args.begin(), args.end());
    lastSent->senderActor = kActorNumber;
    return true;
}

void OfflineRoomClient::CountSent(std::string_view method) {
    const size_t index = IndexOf(method);
    if (index < sentByMethod.size())
        ++sentByMethod[index].count;
    else
        sentByMethod.push_back({std::string(method), 1});
}

// The same method is mostly sent many times in a row: it is looked at first.
size_t OfflineRoomClient::IndexOf(std::string_view method) const {
    if (lastIndex < sentByMethod.size() && sentByMethod[lastIndex].method == method) return lastIndex;
    size_t index = 0;
    while (index < sentByMethod.size() && sentByMethod[index].method != method) ++index;
    lastIndex = index;
    return index;
}

size_t OfflineRoomClient::SentRemoteCallCount(const std::string& method) const {
    const size_t index = IndexOf(method);
    return index < sentByMethod.size() ? sentByMethod[index].count : 0;
}

void OfflineRoomClient::Tick(float) {
    // Events raised by these callbacks wait for the following tick.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop below valid, since a callback may add to pending while it runs.
    due.swap(pending);
    for (auto& event : due) event();
}

}  // namespace varnhold::platform
