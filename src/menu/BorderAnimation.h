#pragma once
// Two decoration borders that slide in from the sides when their object starts.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Image;
}

class BorderAnimation : public platform::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;

    platform::Ref<platform::Image> upBorder;
    platform::Ref<platform::Image> downBorder;

    void Start() override;
};

}  // namespace varnhold
