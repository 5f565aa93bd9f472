/*
 * Translates between typed requests and the flat argument lists of remote calls, and between calls
 * and bytes through RemoteCallCodec. Fixed layouts are checked whole by HasShape before std::get
 * reads them; layouts with counts are read value by value through a position that Take and
 * TakeCount move on. Packing and unpacking must keep the same order and types. A parser that
 * returns false may have filled part of its output, so the output counts only after true.
 */
#include "platform/room/LoopbackProtocol.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/room/RemoteCallCodec.h"

namespace varnhold::platform {

namespace {

template <class T>
bool Take(const std::vector<RemoteArg>& args, size_t& pos, T& out) {
    // No conversion takes place: an int where a float is wanted fails. On failure neither `pos`
    // nor `out` changes.
    if (pos >= args.size()) return false;
    const T* value = std::get_if<T>(&args[pos]);
    if (!value) return false;
    out = *value;
    ++pos;
    return true;
}

bool TakeCount(const std::vector<RemoteArg>& args, size_t& pos, size_t& count) {
    int32_t raw = 0;
    if (!Take(args, pos, raw) || raw < 0) return false;
    count = static_cast<size_t>(raw);
    // `pos` is already past the count, so the subtraction gives what follows it and cannot wrap.
    // With five arguments and the count at index 0, a count of 4 passes and 5 fails.
    return count <= args.size() - pos;  // a forged count cannot promise more than is there
}

}  // namespace

bool LoopbackProtocol::IsServerEvent(std::string_view method) {
    static constexpr std::array<std::string_view, 10> kEvents = {
        kConnected,    kJoinedLobby, kJoined, kJoinFailed, kJoinRandomFailed,
        kCreateFailed, kEntered,     kLeft,   kLeftRoom,   kDisconnected};
    // Messages that members send each other, such as @instantiate and @stream, are not in the
    // list, because they carry the sender's actor number and not 0.
    return std::ranges::find(kEvents, method) != kEvents.end();
}

RemoteCall LoopbackProtocol::Message(std::string method, std::vector<RemoteArg> args, int32_t viewId) {
    // Sender 0 is the service's own number, which the client demands of server events.
    return RemoteCall{viewId, std::move(method), std::move(args), 0};
}

std::vector<uint8_t> LoopbackProtocol::Encode(const RemoteCall& call, std::string& error) {
    std::vector<uint8_t> bytes;
    // Whatever was written before the failure is discarded, so an empty result is a clear sign of
    // an error.
    if (!RemoteCallCodec::Encode(call, bytes, &error)) bytes.clear();
    return bytes;
}

std::optional<RemoteCall> LoopbackProtocol::Decode(std::span<const uint8_t> bytes, std::string& error) {
    RemoteCall call;
    if (!DecodeInto(bytes, call, error)) return std::nullopt;
    return call;
}

bool LoopbackProtocol::DecodeInto(std::span<const uint8_t> bytes, RemoteCall& call, std::string& error) {
    size_t consumed = 0;
    error = RemoteCallCodec::DecodeInto(bytes, call, consumed);
    if (!error.empty()) return false;
    // A message of 40 bytes in a frame of 43 is refused with "3 bytes after the message", although
    // `call` has been filled by then.
    if (consumed == bytes.size()) return true;
    error = fmt::format("{} bytes after the message", bytes.size() - consumed);
    return false;
}

bool LoopbackProtocol::HasShape(const RemoteCall& call, std::initializer_list<RemoteArgType> types) {
    // Must come first: std::equal gets no end for the arguments and would read past a shorter
    // list.
    if (call.args.size() != types.size()) return false;
    return std::equal(types.begin(), types.end(), call.args.begin(),
                      [](RemoteArgType type, const RemoteArg& arg) { return TypeOf(arg) == type; });
}

void LoopbackProtocol::PackProperties(const RoomProperties& properties, std::vector<RemoteArg>& out) {
    out.emplace_back(static_cast<int32_t>(properties.size()));
    for (const auto& [name, value] : properties) {
        out.emplace_back(name);
        out.push_back(value);
    }
}

bool LoopbackProtocol::UnpackProperties(const std::vector<RemoteArg>& args, size_t& pos,
                                        RoomProperties& out) {
    size_t count = 0;
    if (!TakeCount(args, pos, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        // TakeCount counts single arguments, but a property takes two. A count of 4 followed by
        // four arguments passes there and fails here at the third name.
        if (!Take(args, pos, name) || pos >= args.size()) return false;
        // The value may be of any argument type. A repeated name replaces the earlier value, and
        // entries already in `out` are not cleared first.
        out[name] = args[pos++];
    }
    return true;
}

RemoteCall LoopbackProtocol::InstantiateMessage(const InstantiateRequest& request,
                                                const std::vector<int32_t>& ids) {
    const Quaternion& q = request.rotation;
    // The rotation is split into a vector at index 2 and w at index 3, where ParseInstantiate puts
    // it together again.
    return Message(kInstantiate,
                   {request.path, request.position, Vector3{q.x, q.y, q.z}, q.w, ids, request.ownerActor});
}

bool LoopbackProtocol::ParseInstantiate(const RemoteCall& call, InstantiateRequest& request,
                                        std::vector<int32_t>& ids) {
    using T = RemoteArgType;
    if (!HasShape(call, {T::String, T::Vector3, T::Vector3, T::Float, T::IntArray, T::Int})) return false;
    const auto& xyz = std::get<Vector3>(call.args[2]);
    request.path = std::get<std::string>(call.args[0]);
    request.position = std::get<Vector3>(call.args[1]);
    request.rotation = Quaternion{xyz.x, xyz.y, xyz.z, std::get<float>(call.args[3])};
    ids = std::get<std::vector<int32_t>>(call.args[4]);
    request.ownerActor = std::get<int32_t>(call.args[5]);
    // The first id names the instantiation, so a message without ids is refused.
    return !ids.empty();
}

std::vector<RemoteArg> LoopbackProtocol::PackOptions(const std::string& name, const RoomOptions& options) {
    std::vector<RemoteArg> args{name,           options.maxPlayers,          options.isVisible,
                                options.isOpen, options.cleanupCacheOnLeave, options.playerTtlMs};
    PackProperties(options.customRoomProperties, args);
    args.emplace_back(static_cast<int32_t>(options.customRoomPropertiesForLobby.size()));
    for (const auto& key : options.customRoomPropertiesForLobby) args.emplace_back(key);
    return args;
}

bool LoopbackProtocol::UnpackOptions(const std::vector<RemoteArg>& args, std::string& name,
                                     RoomOptions& out) {
    size_t pos = 0;
    if (!Take(args, pos, name) || !Take(args, pos, out.maxPlayers) || !Take(args, pos, out.isVisible) ||
        !Take(args, pos, out.isOpen) || !Take(args, pos, out.cleanupCacheOnLeave) ||
        !Take(args, pos, out.playerTtlMs) || !UnpackProperties(args, pos, out.customRoomProperties))
        return false;
    size_t keys = 0;
    if (!TakeCount(args, pos, keys)) return false;
    // TakeCount has bounded `keys` by the arguments left, so a false count cannot cause a huge
    // allocation.
    out.customRoomPropertiesForLobby.resize(keys);
    for (auto& key : out.customRoomPropertiesForLobby)
        if (!Take(args, pos, key)) return false;
    // Arguments left over make the whole message malformed.
    return pos == args.size();
}

}  // namespace varnhold::platform
