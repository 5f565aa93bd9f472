/*
 * Carries out room operations on this peer: building and destroying objects through the engine's
 * hooks while keeping the view registry in step. InstantiateHere has the hook build the views,
 * then RegisterInstantiated numbers and registers them, or the object is torn down again. The
 * AsMember methods check the local actor's rights first and then use the Here methods, which check
 * none. Sending anything to other peers is left to the caller.
 */
#include "platform/room/RoomClientBase.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log/LogSink.h"
#include "platform/room/LoopbackProtocol.h"

namespace varnhold::platform {

void RoomClientBase::LogError(const std::string& text) const {
    if (log) log->Error(text);
}

bool RoomClientBase::Destroy(int32_t viewId) {
    RoomView* view = registry.Find(viewId);
    if (!view) {
        LogError(fmt::format("Cannot destroy unknown view {}", viewId));
        return false;
    }
    return Destroy(*view);
}

bool RoomClientBase::RefusedAsReserved(std::string_view method) const {
    if (!LoopbackProtocol::IsReserved(method)) return false;
    LogError(fmt::format("Remote call \"{}\" refused: names beginning with '{}' belong to the room service",
                         method, LoopbackProtocol::kReservedPrefix));
    return true;
}

// An empty result means refused, while 0 means destroyed with no instantiation id to report, so
// callers must test for a value and not for zero.
std::optional<int32_t> RoomClientBase::DestroyAsMember(RoomView& view) {
    if (!IsRegistered(view)) {
        DestroyHere(view);
        return 0;
    }
    if (!MayDestroy(view)) {
        LogError(fmt::format("Actor {} may not destroy view {} of actor {}", LocalActorNumber(),
                             view.ViewId(), view.OwnerActorNumber()));
        return std::nullopt;
    }
    // Read before DestroyHere, whose hook may free the view.
    const int32_t instantiation = view.InstantiationId();
    DestroyHere(view);
    return instantiation;
}

bool RoomClientBase::TransferAsMember(int32_t viewId, int32_t newOwnerActor, bool inRoom) {
    const RoomView* view = registry.Find(viewId);
    // An unknown view passes this check on purpose: SetOwnerHere logs it and returns false.
    // Outside a room no right is needed.
    if (view && inRoom && !MayDestroy(*view)) {
        LogError(fmt::format("Actor {} may not give away view {}", LocalActorNumber(), viewId));
        return false;
    }
    return SetOwnerHere(viewId, newOwnerActor);
}

RoomView* RoomClientBase::InstantiateHere(const InstantiateRequest& request, const std::vector<int32_t>& ids,
                                          std::vector<int32_t>* assigned) {
    if (!hooks.instantiate) {
        LogError(
            fmt::format("Cannot instantiate \"{}\": the engine installed no instantiate hook", request.path));
        return nullptr;
    }
    std::vector<RoomView*> created = hooks.instantiate(request);
    // One null entry fails the whole object, since RegisterInstantiated dereferences each view.
    const bool complete = !created.empty() && std::ranges::find(created, nullptr) == created.end();
    if (!complete) {
        LogError(fmt::format("Cannot instantiate \"{}\": no such template or it carries no room view",
                             request.path));
        return nullptr;
    }
    std::vector<int32_t> registered;
    if (!RegisterInstantiated(request, created, ids, registered)) {
        // By now the ids are unregistered again, so the registry holds no pointer to views the
        // hook frees. The root stands for the whole object.
        if (hooks.destroy) hooks.destroy(*created.front());
        return nullptr;
    }
    if (assigned) *assigned = std::move(registered);
    return created.front();
}

bool RoomClientBase::RegisterInstantiated(const InstantiateRequest& request,
                                          const std::vector<RoomView*>& created,
                                          const std::vector<int32_t>& ids, std::vector<int32_t>& registered) {
    // Ids and views are paired by position, so a differing count would read past the ids or leave
    // some unused.
    if (!ids.empty() && ids.size() != created.size()) {
        LogError(fmt::format("Cannot instantiate \"{}\": {} view ids for {} views", request.path, ids.size(),
                             created.size()));
        return false;
    }
    for (size_t i = 0; i < created.size(); ++i) {
        const int32_t id = ids.empty() ? registry.Allocate() : ids[i];
        RoomView& view = *created[i];
        view.SetViewId(id);
        view.SetOwnerActorNumber(request.ownerActor);
        // The first view takes its own id and later ones copy it: views 2001, 2002 and 2003 all
        // get instantiation id 2001.
        view.SetInstantiationId(registered.empty() ? id : registered.front());
        if (id == 0 || !registry.Register(&view)) {
            // A forced id that was refused may already belong to another view, so it is left
            // registered. The next line takes back the views registered earlier in this loop.
            if (ids.empty() && id != 0) registry.Unregister(id);  // hands the allocated id back
            for (int32_t done : registered) registry.Unregister(done);
            return false;
        }
        registered.push_back(id);
    }
    return true;
}

bool RoomClientBase::DestroyHere(RoomView& view) {
    if (!IsRegistered(view)) {
        if (hooks.destroy) hooks.destroy(view);
        return true;
    }
    const std::vector<int32_t> group = registry.InstantiationGroup(view.ViewId());
    // Destroying a child takes the whole object: with 2001 and 2002 created together, destroying
    // 2002 hands root 2001 to the hook and unregisters both. If the root is no longer registered,
    // the given view is used.
    RoomView* root = view.InstantiationId() != 0 ? registry.Find(view.InstantiationId()) : nullptr;
    // Ids are collected first: the hook may free the views it removes.
    if (hooks.destroy) hooks.destroy(root ? *root : view);
    for (int32_t id : group) registry.Unregister(id);
    return true;
}

bool RoomClientBase::SetOwnerHere(int32_t viewId, int32_t newOwnerActor) {
    RoomView* view = registry.Find(viewId);
    if (!view) {
        LogError(fmt::format("Cannot transfer unknown view {} to actor {}", viewId, newOwnerActor));
        return false;
    }
    view->SetOwnerActorNumber(newOwnerActor);
    return true;
}

bool RoomClientBase::LoadSceneHere(const std::string& sceneName) {
    if (!hooks.loadScene) {
        LogError(fmt::format("Cannot load scene \"{}\": the engine installed no scene hook", sceneName));
        return false;
    }
    hooks.loadScene(sceneName);
    return true;
}

}  // namespace varnhold::platform
