#pragma once
// Learns the base's passive skill for 15 gems and one point.
#include "menu/confirm/ConfirmAction.h"

namespace varnhold {

class LearnSkill : public ConfirmAction {
public:
    platform::Ref<ConfirmButton> buyButton;

    LearnSkill& SetupButton();
};

}  // namespace varnhold
