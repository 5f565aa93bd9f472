// Any bytes as purchases.json: the store's product list is read or refused with a message naming the
// file, never with a crash, an exception or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/purchase/ProductCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = varnhold::platform::ProductCatalog::Parse(text, "purchases.json");
    if (!loaded.catalog && !loaded.error.starts_with("purchases.json: ")) __builtin_trap();
    return 0;
}
