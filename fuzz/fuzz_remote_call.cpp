// Any bytes as a stream of remote calls from a peer: each message decodes into a call or into a reason,
// never a read outside the bytes; a decoded call encodes back into exactly the bytes it came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/room/RemoteCallCodec.h"

using varnhold::platform::RemoteCallCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    while (!bytes.empty()) {
        const RemoteCallCodec::DecodeResult decoded = RemoteCallCodec::Decode(bytes);
        if (!decoded.call) {
            if (decoded.error.empty()) __builtin_trap();
            return 0;
        }
        if (decoded.consumed == 0 || decoded.consumed > bytes.size()) __builtin_trap();
        std::vector<uint8_t> again;
        if (!RemoteCallCodec::Encode(*decoded.call, again)) __builtin_trap();
        const auto original = bytes.first(decoded.consumed);
        if (!std::equal(again.begin(), again.end(), original.begin(), original.end())) __builtin_trap();
        bytes = bytes.subspan(decoded.consumed);
    }
    return 0;
}
