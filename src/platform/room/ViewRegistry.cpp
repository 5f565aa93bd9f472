/*
 * Maps view ids to views and hands out new ids from the local actor's range. Register stamps each
 * view with the local actor, and SetLocalActor refreshes that stamp on registered views, because
 * IsMine depends on it. Remote calls and incoming streams are routed by id, and WriteStreams
 * collects the outgoing state of the views this peer drives. The registry does not own the views,
 * so they must be unregistered before their pointers are used again after being freed.
 */
#include "platform/room/ViewRegistry.h"

#include <fmt/format.h>

#include <limits>

#include "platform/log/LogSink.h"

namespace varnhold::platform {

namespace {

constexpr int32_t kIdsPerActor = RoomView::kIdsPerActor;
// Keeps actor * kIdsPerActor + 999 within int32: the limit is 2147483 - 1 = 2147482, whose last id
// is 2147482999.
constexpr int32_t kMaxActor = std::numeric_limits<int32_t>::max() / kIdsPerActor - 1;

}  // namespace

void ViewRegistry::SetLocalActor(int32_t actor, bool isMasterClient) {
    // The counter is an offset within one actor's range, so a new actor starts again at 1.
    if (actor != localActor) nextIndex = 1;
    localActor = actor;
    localIsMaster = isMasterClient;
    for (auto& [id, view] : views) view->SetLocalActor(actor, isMasterClient);
}

int32_t ViewRegistry::Allocate() {
    if (localActor <= 0 || localActor > kMaxActor) {
        if (log)
            log->Error(fmt::format("No view id to allocate: actor number {} has no id range", localActor));
        return 0;
    }
    const int32_t base = localActor * kIdsPerActor;
    // At most 999 tries visit each offset once, so a full range ends in the error below instead of
    // looping forever.
    for (int32_t tries = 1; tries < kIdsPerActor; ++tries) {
        const int32_t id = base + nextIndex;
        // Wraps from 999 to 1 and skips offset 0, which is outside the range: actor 2 gets 2001 to
        // 2999, then 2001 again if it is free.
        nextIndex = nextIndex % (kIdsPerActor - 1) + 1;
        if (allocated.contains(id) || views.contains(id)) continue;
        allocated.insert(id);
        return id;
    }
    if (log)
        log->Error(fmt::format("No view id to allocate: all {} ids of actor {} are in use", kIdsPerActor - 1,
                               localActor));
    return 0;
}

bool ViewRegistry::Register(RoomView* view) {
    if (!view) return false;
    const int32_t id = view->ViewId();
    if (id <= 0) {
        if (log) log->Error(fmt::format("Cannot register a room view with view id {}", id));
        return false;
    }
    // Registering the same view twice under its id succeeds; a different view under a taken id is
    // refused and the first one stays.
    auto [it, added] = views.emplace(id, view);
    if (!added && it->second != view) {
        if (log) log->Error(fmt::format("View id {} is already registered to another view", id));
        return false;
    }
    // An unset owner falls back to the creator, so view 2001 goes to actor 2. A scene view such as
    // 5 gives 0 and stays with the master client.
    if (view->OwnerActorNumber() == 0) view->SetOwnerActorNumber(view->CreatorActorNumber());
    view->SetLocalActor(localActor, localIsMaster);
    return true;
}

bool ViewRegistry::Unregister(int32_t viewId) {
    // Frees the id for Allocate even when no view was registered under it, though the result then
    // is false.
    allocated.erase(viewId);
    return views.erase(viewId) > 0;
}

RoomView* ViewRegistry::Find(int32_t viewId) const {
    auto it = views.find(viewId);
    return it == views.end() ? nullptr : it->second;
}

std::vector<int32_t> ViewRegistry::Ids() const {
    std::vector<int32_t> ids;
    ids.reserve(views.size());
    for (const auto& [id, view] : views) ids.push_back(id);
    return ids;
}

std::vector<int32_t> ViewRegistry::InstantiationGroup(int32_t viewId) const {
    const RoomView* view = Find(viewId);
    if (!view) return {};
    if (view->InstantiationId() == 0) return {viewId};
    std::vector<int32_t> group;
    for (const auto& [id, other] : views)
        if (other->InstantiationId() == view->InstantiationId()) group.push_back(id);
    return group;
}

bool ViewRegistry::Deliver(const RemoteCall& call) const {
    const RoomView* view = Find(call.viewId);
    if (!view) {
        if (log)
            log->Error(
                fmt::format("Remote call \"{}\" to unknown view {} dropped", call.method, call.viewId));
        return false;
    }
    return view->Methods().Dispatch(call, log);
}

void ViewRegistry::WriteStreams(const std::function<void(int32_t, ViewStream&)>& send) {
    // By id from a snapshot: a writer that registers or removes views cannot upset the walk.
    streamIds.clear();
    for (const auto& [id, view] : views) streamIds.push_back(id);
    for (int32_t id : streamIds) {
        const RoomView* view = Find(id);
        // Looked up afresh because an earlier writer may have removed this view or changed its
        // owner.
        if (!view || !view->IsMine() || !view->HasStreamWriter()) continue;
        // One buffer serves all views, so its content is valid for send only during that call.
        written.Clear();
        view->OnSerializeWrite(written);
        if (!written.Empty()) send(id, written);
    }
}

bool ViewRegistry::ReadStream(int32_t viewId, ViewStream& stream) const {
    const RoomView* view = Find(viewId);
    if (!view) {
        if (log) log->Error(fmt::format("Stream for unknown view {} dropped", viewId));
        return false;
    }
    if (view->IsMine()) return false;  // our own object: the owner's state wins
    view->OnSerializeRead(stream);
    return true;
}

}  // namespace varnhold::platform
