#pragma once
// A networked object's identity in the room: view id, creator and owner, its remote-call receivers and
// stream.
#include <cstdint>
#include <functional>

#include "platform/room/RemoteMethodTable.h"
#include "platform/room/ViewStream.h"

namespace varnhold::platform {

class RoomView {
public:
    // Ids of one actor lie in [actor * kIdsPerActor + 1, (actor + 1) * kIdsPerActor); below kIdsPerActor
    // are the scene's own views, which belong to the master client.
    static constexpr int32_t kIdsPerActor = 1000;

    using StreamWriter = std::function<void(ViewStream&)>;
    using StreamReader = std::function<void(ViewStream&)>;

    RoomView() = default;
    explicit RoomView(int32_t viewId) : id(viewId) {}

    int32_t ViewId() const { return id; }
    void SetViewId(int32_t viewId) { id = viewId; }

    // The actor whose id range holds the view id: the peer that created the object. 0 for scene views.
    int32_t CreatorActorNumber() const { return id / kIdsPerActor; }
    // Whether an id lies in the actor's own range, the only ids that actor may create objects under.
    static bool InActorRange(int32_t viewId, int32_t actor) {
        return viewId > 0 && viewId / kIdsPerActor == actor && viewId % kIdsPerActor != 0;
    }
    int32_t OwnerActorNumber() const { return owner; }
    void SetOwnerActorNumber(int32_t actor) { owner = actor; }
    // Whether the local peer drives this object; a mirror of the opponent's object is not.
    bool IsMine() const { return owner == localActor || (owner == 0 && localIsMaster); }
    // Kept current by the room client that registers the view.
    void SetLocalActor(int32_t actor, bool isMasterClient) {
        localActor = actor;
        localIsMaster = isMasterClient;
    }

    RemoteMethodTable& Methods() { return methods; }
    const RemoteMethodTable& Methods() const { return methods; }

    // The serialized stream: the owner writes, the other peers read. Either may be empty.
    void SetStreamHandlers(StreamWriter writer, StreamReader reader) {
        onSerializeWrite = std::move(writer);
        onSerializeRead = std::move(reader);
    }
    bool HasStreamWriter() const { return static_cast<bool>(onSerializeWrite); }
    void OnSerializeWrite(ViewStream& stream) const {
        if (onSerializeWrite) onSerializeWrite(stream);
    }
    void OnSerializeRead(ViewStream& stream) const {
        if (onSerializeRead) onSerializeRead(stream);
    }

    // An opaque handle of the engine object carrying this view, so the engine can map a view to its object.
    uint64_t ObjectHandle() const { return objectHandle; }
    void SetObjectHandle(uint64_t handle) { objectHandle = handle; }
    // Views created by one networked instantiation share its id (the first view's id); 0 otherwise.
    int32_t InstantiationId() const { return instantiationId; }
    void SetInstantiationId(int32_t value) { instantiationId = value; }

private:
    int32_t id = 0;
    int32_t owner = 0;
    int32_t localActor = 0;
    bool localIsMaster = false;
    RemoteMethodTable methods;
    StreamWriter onSerializeWrite;
    StreamReader onSerializeRead;
    uint64_t objectHandle = 0;
    int32_t instantiationId = 0;
};

}  // namespace varnhold::platform
