// Any bytes as the stored preferences: they are read into values or refused with a reason, never a crash;
// what the store writes of values it read, it reads back as the same values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>

#include "platform/prefs/PlayerPrefs.h"

using varnhold::platform::PlayerPrefs;

namespace {
// Floats compare by their bits, so that a stored NaN counts as kept.
bool Same(const PlayerPrefs::Value& a, const PlayerPrefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlayerPrefs::Stored stored = PlayerPrefs::Read(text);
    if (!stored.problem.empty()) return 0;
    const PlayerPrefs::Stored again = PlayerPrefs::Read(PlayerPrefs::Write(stored.values));
    if (!again.problem.empty() || again.values.size() != stored.values.size()) __builtin_trap();
    for (auto a = stored.values.begin(), b = again.values.begin(); a != stored.values.end(); ++a, ++b)
        if (a->first != b->first || !Same(a->second, b->second)) __builtin_trap();
    return 0;
}
