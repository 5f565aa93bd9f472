#pragma once
// A room client for battle tests that can be "in a room" with a chosen local actor: it records what the
// game sends and lets a test announce a player entering.
#include <string>
#include <vector>

#include "platform/room/RemoteCall.h"
#include "platform/room/RoomClientBase.h"

namespace varnhold::testing {

class RoomStub : public platform::RoomClientBase {
public:
    RoomStub(platform::LogSink* log, int32_t localActor, bool inRoom)
        : RoomClientBase(log), localActor(localActor), inRoom(inRoom) {
        registry.SetLocalActor(localActor, localActor == 1);
    }

    std::vector<platform::RemoteCall> sent;
    int leaves = 0;

    void EnterPlayer(const platform::RoomPlayer& player) {
        listeners.Raise([&](platform::IRoomCallbacks& target) { target.OnPlayerEnteredRoom(player); });
    }
    size_t Sent(const std::string& method) const {
        size_t count = 0;
        for (const auto& call : sent) count += call.method == method ? 1 : 0;
        return count;
    }

    bool ConnectUsingSettings(const platform::ServerSettings&) override { return true; }
    bool JoinLobby() override { return true; }
    bool JoinRandomRoom(const platform::RoomProperties&, int32_t) override { return true; }
    bool CreateRoom(const std::string&, const platform::RoomOptions&) override { return true; }
    bool LeaveRoom() override {
        ++leaves;  // a request: the room is left later, through the callbacks
        return true;
    }
    void Disconnect() override {}
    bool ReconnectAndRejoin() override { return true; }
    bool LoadLevel(const std::string&) override { return true; }
    bool IsConnected() const override { return true; }
    bool InRoom() const override { return inRoom; }
    int32_t RoomPlayerCount() const override { return inRoom ? 2 : 0; }
    bool SetRoomVisible(bool) override { return true; }
    bool SetRoomOpen(bool) override { return true; }
    bool RoomVisible() const override { return true; }
    bool RoomOpen() const override { return true; }
    int32_t LocalActorNumber() const override { return localActor; }
    bool IsMasterClient() const override { return localActor == 1; }
    // Builds the object here only, as the creating peer sees it.
    platform::RoomView* Instantiate(const std::string& path, platform::Vector3 position,
                                    platform::Quaternion rotation) override {
        return InstantiateHere({path, position, rotation, localActor}, {});
    }
    bool Destroy(int32_t) override { return false; }
    bool Destroy(platform::RoomView& view) override { return DestroyHere(view); }
    bool TransferOwnership(int32_t, int32_t) override { return false; }
    bool SendRemoteCall(int32_t viewId, const std::string& method,
                        std::vector<platform::RemoteArg> args) override {
        sent.push_back({viewId, method, std::move(args), localActor});
        return true;
    }
    void Tick(float) override {}
    void Flush() override {}

private:
    int32_t localActor;
    bool inRoom;
};

}  // namespace varnhold::testing
