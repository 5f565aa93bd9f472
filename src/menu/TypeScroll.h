#pragma once
// Which way a drag over the category pages goes, decided once it has moved far enough.
#include <cstdint>

namespace varnhold {

enum class TypeScroll : int32_t { None = 0, Vertical = 1, Horizontal = 2 };

}  // namespace varnhold
