// Any bytes as menu_scene.json: the loader of the menu's widget trees answers with its data or with a message
// naming the file, never with a crash, an exception or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/MenuSceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = varnhold::MenuSceneLoader::LoadText(text, "menu_scene.json");
    if (!loaded && !loaded.error.starts_with("menu_scene.json: ")) __builtin_trap();
    return 0;
}
