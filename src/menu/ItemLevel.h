#pragma once
// The level label of an item cell or dialog.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Text;
}

class ItemLevel : public platform::Behaviour {
public:
    platform::Ref<platform::Text> levelText;

    // Writes the level as a plain decimal number.
    void DisplayLevel(int value);
};

}  // namespace varnhold
