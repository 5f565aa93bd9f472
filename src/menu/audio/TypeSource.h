#pragma once
// The four output channels of the device's audio: music, effects, interface and battle sounds.
#include <array>
#include <cstdint>
#include <string_view>

#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

enum class TypeSource : int32_t { Music = 0, Effects = 1, UI = 2, Battle = 3 };

template <>
struct EnumNames<TypeSource> {
    static constexpr std::array<std::string_view, 4> names{"Music", "Effects", "UI", "Battle"};
};

}  // namespace varnhold
