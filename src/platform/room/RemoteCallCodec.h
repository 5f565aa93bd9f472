#pragma once
// Turns a remote call into bytes and back for transports: length-prefixed, every argument tagged by type.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/RemoteCall.h"

namespace varnhold::platform {

// Layout, little-endian: u32 body length, then the body: i32 view id, i32 sender actor, u16 method length,
// method bytes, u8 argument count, and per argument a u8 tag (RemoteArgType) and its value: i32; f32 bits;
// u32 length and bytes; u8 0 or 1; three f32; u32 count and that many i32.
class RemoteCallCodec {
public:
    static constexpr size_t kLengthPrefixBytes = 4;
    // A call larger than this is refused either way: no game call comes near it, and a peer cannot make
    // the receiver wait for (or buffer) gigabytes.
    static constexpr size_t kMaxBodyBytes = 1u << 20;
    static constexpr size_t kMaxMethodBytes = 0xFFFF;
    static constexpr size_t kMaxArgs = 0xFF;

    struct DecodeResult {
        std::optional<RemoteCall> call;  // empty on error
        std::string error;
        size_t consumed = 0;  // bytes of this message, so a buffer of several can be walked
    };

    // Appends the encoded call to `out`. False (and `out` unchanged) when the call exceeds a limit.
    static bool Encode(const RemoteCall& call, std::vector<uint8_t>& out, std::string* error = nullptr);
    // The same from its parts, for senders that keep their own arguments.
    static bool Encode(int32_t viewId, int32_t senderActor, std::string_view method,
                       std::span<const RemoteArg> args, std::vector<uint8_t>& out,
                       std::string* error = nullptr);
    // Offset of the sender actor in an encoded message, which a relay stamps in place.
    static constexpr size_t kSenderOffset = kLengthPrefixBytes + 4;
    // The method name of the one message `bytes` holds, read without its arguments; empty with `error`
    // set when even that much is not there. A relay that only forwards needs no more.
    static std::string_view PeekMethod(std::span<const uint8_t> bytes, std::string& error);
    // Reads one message from the start of `bytes`. Truncated or garbled input yields an error, never a
    // read outside `bytes`.
    static DecodeResult Decode(std::span<const uint8_t> bytes);
    // The same into a kept call whose strings and vectors are reused: empty on success (with `consumed`
    // set), else the reason, and `call` holds a partial read.
    static std::string DecodeInto(std::span<const uint8_t> bytes, RemoteCall& call, size_t& consumed);
};

}  // namespace varnhold::platform
