/*
 * Ties a scene object's room view to the engine's room client: the id is set and the object's
 * handle bound before the view is registered, and the registration ends with the component.
 */
#include "platform/room/NetworkView.h"

#include "platform/core/Engine.h"
#include "platform/room/RoomClient.h"

namespace varnhold::platform {

RoomClient& NetworkView::Client() const { return GetEngine().Room(); }

void NetworkView::Bind() { view.SetObjectHandle(Engine::PackHandle(gameObject().Id())); }

bool NetworkView::AllocateAndRegister() {
    int32_t id = Client().AllocateViewId();
    // An id of 0 counts as failure, and the view stays as it was.
    if (id == 0) return false;
    return RegisterAs(id);
}

bool NetworkView::RegisterAs(int32_t viewId) {
    // The old id must go first, since SetViewId overwrites it.
    if (registered) Client().UnregisterView(view.ViewId());
    view.SetViewId(viewId);
    Bind();
    registered = Client().RegisterView(&view);
    return registered;
}

bool NetworkView::Send(const std::string& method, std::vector<RemoteArg> args) {
    return Client().SendRemoteCall(view.ViewId(), method, std::move(args));
}

bool NetworkView::SendBorrowed(std::string_view method, std::span<const RemoteArg> args) {
    return Client().SendBorrowedRemoteCall(view.ViewId(), method, args);
}

// The lookup compares addresses, so another view that now holds the same id stays registered.
void NetworkView::OnDestroy() {
    // A view the client registered itself (networked instantiation) is unregistered here too.
    if (Client().FindView(view.ViewId()) == &view) Client().UnregisterView(view.ViewId());
    registered = false;
}

}  // namespace varnhold::platform
