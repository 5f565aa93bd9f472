#pragma once
// How a looping tween starts its next loop: from the beginning again, or back the way it came.
#include <cstdint>

namespace varnhold::platform {

enum class LoopType : uint8_t { Restart, Yoyo };

}  // namespace varnhold::platform
