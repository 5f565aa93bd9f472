// Any bytes as audio.json: the loader of the audio table answers with its data or with a message naming the
// file, never with a crash, an exception or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menu/audio/AudioDataBaseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = varnhold::AudioDataBaseLoader::LoadText(text, "audio.json");
    if (!loaded && !loaded.error.starts_with("audio.json: ")) __builtin_trap();
    return 0;
}
