#pragma once
// A room client for unit tests: in a room with a chosen local actor, it builds networked objects here (its
// own, or the other peer's with that peer's view id) and records the remote calls the game sends.
#include <string>
#include <vector>

#include "platform/room/RemoteCall.h"
#include "platform/room/RoomClientBase.h"

namespace varnhold::testing {

class SpawnRoomStub final : public platform::RoomClientBase {
public:
    SpawnRoomStub(platform::LogSink* log, int32_t localActor) : RoomClientBase(log), localActor(localActor) {
        registry.SetLocalActor(localActor, localActor == 1);
    }

    std::vector<platform::RemoteCall> sent;

    // The other peer's networked instantiation arriving here.
    platform::RoomView* InstantiateFromPeer(const std::string& path, int32_t viewId, int32_t ownerActor) {
        return InstantiateHere({path, {0, 0, 0}, platform::Quaternion::identity(), ownerActor}, {viewId});
    }
    std::vector<platform::RemoteCall> Sent(const std::string& method) const {
        std::vector<platform::RemoteCall> found;
        for (const auto& call : sent)
            if (call.method == method) found.push_back(call);
        return found;
    }
    // Delivers a call from the other peer to the view registered here.
    bool Deliver(int32_t viewId, const std::string& method, std::vector<platform::RemoteArg> args) {
        return registry.Deliver({viewId, method, std::move(args), localActor == 1 ? 2 : 1});
    }

    bool ConnectUsingSettings(const platform::ServerSettings&) override { return true; }
    bool JoinLobby() override { return true; }
    bool JoinRandomRoom(const platform::RoomProperties&, int32_t) override { return true; }
    bool CreateRoom(const std::string&, const platform::RoomOptions&) override { return true; }
    bool LeaveRoom() override { return true; }
    void Disconnect() override {}
    bool ReconnectAndRejoin() override { return true; }
    bool LoadLevel(const std::string&) override { return true; }
    bool IsConnected() const override { return true; }
    bool InRoom() const override { return true; }
    int32_t RoomPlayerCount() const override { return 2; }
    bool SetRoomVisible(bool) override { return true; }
    bool SetRoomOpen(bool) override { return true; }
    bool RoomVisible() const override { return true; }
    bool RoomOpen() const override { return true; }
    int32_t LocalActorNumber() const override { return localActor; }
    bool IsMasterClient() const override { return localActor == 1; }
    platform::RoomView* Instantiate(const std::string& path, platform::Vector3 position,
                                    platform::Quaternion rotation) override {
        return InstantiateHere({path, position, rotation, localActor}, {});
    }
    bool Destroy(int32_t viewId) override {
        platform::RoomView* view = registry.Find(viewId);
        return view != nullptr && DestroyHere(*view);
    }
    bool Destroy(platform::RoomView& view) override { return DestroyHere(view); }
    bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) override {
        return SetOwnerHere(viewId, newOwnerActor);
    }
    bool SendRemoteCall(int32_t viewId, const std::string& method,
                        std::vector<platform::RemoteArg> args) override {
        sent.push_back({viewId, method, std::move(args), localActor});
        return true;
    }
    void Tick(float) override {}
    void Flush() override {}

private:
    int32_t localActor;
};

}  // namespace varnhold::testing
