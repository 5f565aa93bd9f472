#pragma once
// What a field of the wheel pays.
#include <cstdint>

namespace varnhold {

enum class SpinRewardType : int32_t { None = 0, Gold = 1, Crystal = 2, Chest = 3, Tower = 4, Unit = 5 };

}  // namespace varnhold
