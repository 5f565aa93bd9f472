#pragma once
// A sprite drawn in the world at the object's pose (markers, world icons).
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace varnhold::platform {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    bool enabled = true;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

}  // namespace varnhold::platform
