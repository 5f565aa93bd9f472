#pragma once
// Implemented by a behaviour that wants to know when a press that began on it is released (anywhere).
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
