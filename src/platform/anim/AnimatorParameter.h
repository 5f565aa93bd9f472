#pragma once
// A named bool or float input of an animation state machine, with the value it starts with.
#include <cstdint>
#include <string>

namespace varnhold::platform {

enum class AnimatorParameterType : uint8_t { Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

}  // namespace varnhold::platform
