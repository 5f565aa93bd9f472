#pragma once
// The six tower places in front of one castle, as scene references.
#include <array>
#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace varnhold {

inline constexpr size_t kTowerPlaceCount = 6;
using TowerPlaces = std::array<platform::Ref<platform::Transform>, kTowerPlaceCount>;

}  // namespace varnhold
