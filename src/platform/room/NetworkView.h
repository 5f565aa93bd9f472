#pragma once
// The room view of a scene object: its view id, ownership and remote-call receivers, as a component.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/room/RemoteArg.h"
#include "platform/room/RoomView.h"

namespace varnhold::platform {

class RoomClient;

class NetworkView : public Behaviour {
public:
    RoomView& View() { return view; }
    const RoomView& View() const { return view; }
    int32_t ViewID() const { return view.ViewId(); }
    bool IsMine() const { return view.IsMine(); }
    RemoteMethodTable& Methods() { return view.Methods(); }

    // Takes a fresh view id from the room client and registers the view (a locally created object).
    bool AllocateAndRegister();
    // Takes a given id (the other peer's object) and registers the view.
    bool RegisterAs(int32_t viewId);
    // Sends a remote call to the same view on the other peer; false when the client refuses it.
    bool Send(const std::string& method, std::vector<RemoteArg> args = {});
    // The same with arguments that stay the caller's (see RoomClient::SendBorrowedRemoteCall).
    bool SendBorrowed(std::string_view method, std::span<const RemoteArg> args);

    void OnDestroy() override;

private:
    RoomClient& Client() const;
    void Bind();
    RoomView view;
    bool registered = false;
};

}  // namespace varnhold::platform
