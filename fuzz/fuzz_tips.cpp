// Any bytes as tips.json: the loader of the tips answers with its data or with a message naming the
// file, never with a crash, an exception or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menu/TipSettingsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = varnhold::TipSettingsLoader::LoadText(text, "tips.json");
    if (!loaded && !loaded.error.starts_with("tips.json: ")) __builtin_trap();
    return 0;
}
