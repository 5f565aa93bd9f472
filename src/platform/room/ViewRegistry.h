#pragma once
// The room views known on this peer by view id: id allocation, registration, lookup and delivery to them.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/room/RemoteCall.h"
#include "platform/room/RoomView.h"
#include "platform/room/ViewStream.h"

namespace varnhold::platform {

class LogSink;

class ViewRegistry {
public:
    explicit ViewRegistry(LogSink* log) : log(log) {}

    // Every registered view learns who the local peer is, so IsMine stays right after joining a room.
    void SetLocalActor(int32_t actor, bool isMasterClient);
    int32_t LocalActor() const { return localActor; }
    bool LocalIsMaster() const { return localIsMaster; }

    // The next free id of the local actor's range, counting up so a freed id returns only after the range
    // wrapped. 0 (invalid), with a log line, when the range is used up or the actor has none.
    int32_t Allocate();

    // Takes a view (owned by its object) under its id. A view without an owner gets its creator.
    // False, with a log line, for id 0 or an id taken by another view.
    bool Register(RoomView* view);
    bool Unregister(int32_t viewId);
    RoomView* Find(int32_t viewId) const;
    size_t Count() const { return views.size(); }
    std::vector<int32_t> Ids() const;
    // The ids of the views made by the same networked instantiation as this one (just it when none).
    std::vector<int32_t> InstantiationGroup(int32_t viewId) const;

    // Hands an incoming call to its view's receivers. Unknown view: one log line, dropped.
    bool Deliver(const RemoteCall& call) const;
    // Asks every own view with a stream writer for its values and passes non-empty streams on.
    void WriteStreams(const std::function<void(int32_t viewId, ViewStream& stream)>& send);
    // Gives a received stream to its view's reader. Unknown view: one log line, dropped.
    bool ReadStream(int32_t viewId, ViewStream& stream) const;
    bool ReadStream(int32_t viewId, ViewStream&& stream) const { return ReadStream(viewId, stream); }

private:
    LogSink* log;
    std::map<int32_t, RoomView*> views;
    std::set<int32_t> allocated;
    int32_t localActor = 0;
    bool localIsMaster = false;
    int32_t nextIndex = 1;
    // Reused by every WriteStreams.
    std::vector<int32_t> streamIds;
    ViewStream written;
};

}  // namespace varnhold::platform
