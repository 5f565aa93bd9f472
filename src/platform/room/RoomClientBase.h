#pragma once
// What every room client shares whatever carries its messages: settings, hooks, the view registry, listeners.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/room/RoomCallbackList.h"
#include "platform/room/RoomClient.h"
#include "platform/room/ViewRegistry.h"
#include "platform/room/ViewStreamPump.h"

namespace varnhold::platform {

class LogSink;

class RoomClientBase : public RoomClient {
public:
    explicit RoomClientBase(LogSink* log) : log(log), registry(log) {}

    void SetGameVersion(std::string version) override { gameVersion = std::move(version); }
    const std::string& GameVersion() const override { return gameVersion; }
    void SetResendLimit(int32_t resends) override { resendLimit = resends; }
    int32_t ResendLimit() const override { return resendLimit; }
    void SetAutomaticallySyncScene(bool on) override { syncScene = on; }
    bool AutomaticallySyncScene() const override { return syncScene; }

    void SetHooks(RoomHooks value) override { hooks = std::move(value); }
    int32_t AllocateViewId() override { return registry.Allocate(); }
    bool RegisterView(RoomView* view) override { return registry.Register(view); }
    bool UnregisterView(int32_t viewId) override { return registry.Unregister(viewId); }
    RoomView* FindView(int32_t viewId) const override { return registry.Find(viewId); }
    // Looks the view up (one log line when unknown) and destroys it as Destroy(RoomView&) does.
    using RoomClient::Destroy;
    bool Destroy(int32_t viewId) override;

    bool SetSerializationRate(int32_t sendsPerSecond) override { return pump.SetRate(sendsPerSecond); }
    int32_t SerializationRate() const override { return pump.Rate(); }

    void AddCallbackTarget(IRoomCallbacks* target) override { listeners.Add(target); }
    void RemoveCallbackTarget(IRoomCallbacks* target) override { listeners.Remove(target); }

    const ViewRegistry& Views() const { return registry; }

protected:
    // Builds the object through the hook and registers its views: with fresh local ids when `ids` is
    // empty, else with the ids the creating peer chose. A failure leaves no half-registered object.
    // `assigned`, when given, receives the ids in the hook's view order (root first), as another peer
    // must force them.
    RoomView* InstantiateHere(const InstantiateRequest& request, const std::vector<int32_t>& ids,
                              std::vector<int32_t>* assigned = nullptr);
    // Unregisters the object's views and has the engine remove it. A view that was never registered
    // (a local copy of a template) is only removed.
    bool DestroyHere(RoomView& view);
    bool MayDestroy(const RoomView& view) const { return view.IsMine() || IsMasterClient(); }
    bool SetOwnerHere(int32_t viewId, int32_t newOwnerActor);
    bool LoadSceneHere(const std::string& sceneName);
    bool IsRegistered(const RoomView& view) const { return registry.Find(view.ViewId()) == &view; }

    void LogError(const std::string& text) const;

    // For clients that share rooms with other peers.
    // True, with one log line, for a game call under the room service's own names.
    bool RefusedAsReserved(std::string_view method) const;
    // Only the owner or the master client destroys a registered view (one log line otherwise). Destroys it
    // here and gives its instantiation id: 0 when the other peers never had it by the room's doing.
    std::optional<int32_t> DestroyAsMember(RoomView& view);
    // Ownership follows the same rule inside a room; the change is made here.
    bool TransferAsMember(int32_t viewId, int32_t newOwnerActor, bool inRoom);

    LogSink* log;
    ViewRegistry registry;
    ViewStreamPump pump;
    RoomCallbackList listeners;
    RoomHooks hooks;

private:
    bool RegisterInstantiated(const InstantiateRequest& request, const std::vector<RoomView*>& created,
                              const std::vector<int32_t>& ids, std::vector<int32_t>& registered);

    std::string gameVersion;
    int32_t resendLimit = 5;
    bool syncScene = false;
};

}  // namespace varnhold::platform
