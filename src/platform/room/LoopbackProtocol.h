#pragma once
// The loopback room service's own messages: reserved method names, their argument layouts, framing.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/RemoteCall.h"
#include "platform/room/RoomHooks.h"
#include "platform/room/RoomOptions.h"

namespace varnhold::platform {

using LoopbackPeerId = uint32_t;

// Every message, the service's own and the game's, travels as a remote call through RemoteCallCodec.
// The service's own methods begin with '@', which no game method does; the client refuses to send a
// game call so named, and the server accepts one only where its own rules allow it.
class LoopbackProtocol {
public:
    static constexpr LoopbackPeerId kServerPeer = 0;
    static constexpr char kReservedPrefix = '@';

    // Client to server.
    static constexpr const char* kConnect = "@connect";  // (game version)
    static constexpr const char* kJoinLobby = "@lobby";
    static constexpr const char* kJoinRandom = "@joinRandom";  // (max players, properties...)
    static constexpr const char* kCreate = "@create";          // options, see PackOptions
    static constexpr const char* kLeave = "@leave";
    static constexpr const char* kDisconnect = "@disconnect";
    static constexpr const char* kRejoin = "@rejoin";       // (game version, room name, actor)
    static constexpr const char* kSetVisible = "@visible";  // (bool)
    static constexpr const char* kSetOpen = "@open";        // (bool)
    // Client to the other room members, checked by the server.
    static constexpr const char* kInstantiate =
        "@instantiate";                                  // (path, position, rotation xyz, w, ids, owner)
    static constexpr const char* kDestroy = "@destroy";  // (instantiation id)
    // (instantiation id) the owner's game removed the object itself: later joiners must not build it.
    static constexpr const char* kForget = "@forget";
    static constexpr const char* kOwner = "@owner";          // (view id, new owner)
    static constexpr const char* kLoadLevel = "@loadLevel";  // (scene name)
    static constexpr const char* kStream = "@stream";        // the view's values; view id in the header
    // Server to client; the client takes them only with sender actor 0.
    static constexpr const char* kConnected = "@connected";
    static constexpr const char* kJoinedLobby = "@joinedLobby";
    // (room, actor, master, active actors, created, visible, open, loaded level)
    static constexpr const char* kJoined = "@joined";
    static constexpr const char* kJoinFailed = "@joinFailed";              // (code, message)
    static constexpr const char* kJoinRandomFailed = "@joinRandomFailed";  // (code, message)
    static constexpr const char* kCreateFailed = "@createFailed";          // (code, message)
    static constexpr const char* kEntered = "@entered";                    // (actor)
    static constexpr const char* kLeft = "@left";                          // (actor, master)
    static constexpr const char* kLeftRoom = "@leftRoom";
    static constexpr const char* kDisconnected = "@disconnected";  // (cause)

    static bool IsReserved(std::string_view method) {
        return !method.empty() && method.front() == kReservedPrefix;
    }
    static bool IsServerEvent(std::string_view method);

    static RemoteCall Message(std::string method, std::vector<RemoteArg> args = {}, int32_t viewId = 0);

    // Empty, with the reason in `error`, when the call exceeds a codec limit.
    static std::vector<uint8_t> Encode(const RemoteCall& call, std::string& error);
    // One whole message; bytes after it are an error too.
    static std::optional<RemoteCall> Decode(std::span<const uint8_t> bytes, std::string& error);
    // The same into a kept call, reusing its storage; false with `error` set.
    static bool DecodeInto(std::span<const uint8_t> bytes, RemoteCall& call, std::string& error);

    // Whether the arguments have exactly these types, in order.
    static bool HasShape(const RemoteCall& call, std::initializer_list<RemoteArgType> types);

    // Properties as a count and then name, value pairs, appended to `out`.
    static void PackProperties(const RoomProperties& properties, std::vector<RemoteArg>& out);
    // Reads what PackProperties wrote, from `args[pos]` on; advances `pos`. False when malformed.
    static bool UnpackProperties(const std::vector<RemoteArg>& args, size_t& pos, RoomProperties& out);

    // A networked instantiation: the template, its pose, the view ids root first, and the owner.
    static RemoteCall InstantiateMessage(const InstantiateRequest& request, const std::vector<int32_t>& ids);
    static bool ParseInstantiate(const RemoteCall& call, InstantiateRequest& request,
                                 std::vector<int32_t>& ids);

    // (name, max players, visible, open, cleanup, player ttl, properties..., lobby keys count, keys...)
    static std::vector<RemoteArg> PackOptions(const std::string& name, const RoomOptions& options);
    static bool UnpackOptions(const std::vector<RemoteArg>& args, std::string& name, RoomOptions& out);
};

}  // namespace varnhold::platform
