#pragma once
// A room client for unit tests: in a room with a chosen local actor, it builds networked objects here (its
// own, or the other peer's with that peer's view id) and records the remote calls the game sends.
#include <string>
#include <vector>

#include "battle/RoomStub.h"

namespace varnhold::testing {

class SpawnRoomStub final : public RoomStub {
public:
    SpawnRoomStub(platform::LogSink* log, int32_t localActor) : RoomStub(log, localActor, true) {}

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
        return registry.Deliver({viewId, method, std::move(args), LocalActorNumber() == 1 ? 2 : 1});
    }

    bool Destroy(int32_t viewId) override {
        platform::RoomView* view = registry.Find(viewId);
        return view != nullptr && DestroyHere(*view);
    }
    bool Destroy(platform::RoomView& view) override { return DestroyHere(view); }
    bool TransferOwnership(int32_t viewId, int32_t newOwnerActor) override {
        return SetOwnerHere(viewId, newOwnerActor);
    }
};

}  // namespace varnhold::testing
