#pragma once
// The look of a mesh as the game switches it: a name the front end resolves and a tint.
#include <string>

#include "platform/math/Color.h"

namespace varnhold::platform {

struct Material {
    std::string name;
    Color color = Color::white();

    bool operator==(const Material& other) const { return name == other.name && color == other.color; }
};

}  // namespace varnhold::platform
