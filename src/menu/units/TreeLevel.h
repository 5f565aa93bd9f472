#pragma once
// A level mark down the side of the unit tree: gold once the base has reached it, grey before.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Image;
class Text;
}  // namespace platform

class TreeLevel : public platform::Behaviour {
public:
    // A level index (the player sees it plus one).
    int level = 0;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Image> line;

    int GetLevel() const { return level; }
    // The text's colour and the line's sprite.
    void SetColor(platform::Color color, const std::string& sprite);
};

}  // namespace varnhold
