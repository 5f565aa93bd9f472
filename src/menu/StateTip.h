#pragma once
// Where a tip line stands in its slide cycle: shown, waiting off-screen on the right, or gone to the left.
#include <cstdint>

namespace varnhold {

enum class StateTip : int32_t {
    Current = 0,
    Ready = 1,
    Deactivate = 2,
};

}  // namespace varnhold
