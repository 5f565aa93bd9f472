#pragma once
// The room client of local battles: never in a room, actor 1 and master client, remote calls go nowhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/RemoteCall.h"
#include "platform/room/RoomClientBase.h"

namespace varnhold::platform {

class LogSink;

// Connecting succeeds on the next tick, as a real connection would, so callers meet the same order of
// events. Room requests fail through their callbacks: a random join with "No match found" (so the
// matchmaking escalates as it would against an empty server) and a room creation with NotAvailable.
class OfflineRoomClient final : public RoomClientBase {
public:
    static constexpr int32_t kActorNumber = 1;
    static constexpr const char* kNoMatchFound = "No match found";
    static constexpr const char* kNoRoomsOffline = "Rooms are not available offline";

    explicit OfflineRoomClient(LogSink* log);

    bool ConnectUsingSettings(const ServerSettings& settings) override;
    bool JoinLobby() override;
    bool JoinRandomRoom(const RoomProperties& expected, int32_t maxPlayers) override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    bool LeaveRoom() override { return false; }
    void Disconnect() override;
    bool ReconnectAndRejoin() override { return false; }
    bool LoadLevel(const std::string& sceneName) override { return LoadSceneHere(sceneName); }

    bool IsConnected() const override { return state == State::Connected; }
    bool InRoom() const override { return false; }
    int32_t RoomPlayerCount() const override { return 0; }
    bool SetRoomVisible(bool) override { return false; }
    bool SetRoomOpen(bool) override { return false; }
    bool RoomVisible() const override { return false; }
    bool RoomOpen() const override { return false; }
    int32_t LocalActorNumber() const override { return kActorNumber; }
    bool IsMasterClient() const override { return true; }

    RoomView* Instantiate(const std::string& path, Vector3 position, Quaternion rotation) override;
    using RoomClientBase::Destroy;
    bool Destroy(RoomView& view) override { return DestroyHere(view); }
    bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) override;

    bool SendRemoteCall(int32_t viewId, const std::string& method, std::vector<RemoteArg> args) override;
    bool SendBorrowedRemoteCall(int32_t viewId, std::string_view method,
                                std::span<const RemoteArg> args) override;
    void Tick(float deltaSeconds) override;
    void Flush() override { ++flushes; }

    // What the game tried to send: nothing receives it, but tests check that a call was made.
    size_t SentRemoteCallCount() const { return sentCalls; }
    // The counts by method and the last call are kept from this on: a battle sends tens of thousands of
    // calls that nobody reads, so only whoever looks at them (the tests) pays for keeping them.
    void RecordSentCalls() { recording = true; }
    size_t SentRemoteCallCount(const std::string& method) const;
    const std::optional<RemoteCall>& LastSentRemoteCall() const { return lastSent; }
    size_t FlushCount() const { return flushes; }

private:
    enum class State { Disconnected, Connecting, Connected };

    // Callbacks wait for the next tick, never run inside the request that caused them.
    void Later(std::function<void()> event) { pending.push_back(std::move(event)); }
    bool RequireConnected(const char* request) const;

    State state = State::Disconnected;
    std::vector<std::function<void()>> pending;
    size_t sentCalls = 0;
    bool recording = false;
    void CountSent(std::string_view method);

    struct MethodCount {
        std::string method;
        size_t count = 0;
    };
    // A battle sends a handful of methods thousands of times: a short list beats a tree of strings.
    std::vector<MethodCount> sentByMethod;
    // The method's entry, or the list's size when it was never sent.
    size_t IndexOf(std::string_view method) const;
    mutable size_t lastIndex = 0;
    std::optional<RemoteCall> lastSent;
    size_t flushes = 0;
};

}  // namespace varnhold::platform
