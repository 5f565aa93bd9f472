#pragma once
// One animation of a template's state machine: its name and how long it plays.
#include <string>

namespace varnhold::platform {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
};

}  // namespace varnhold::platform
