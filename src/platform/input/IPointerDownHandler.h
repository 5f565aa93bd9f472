#pragma once
// Implemented by a behaviour that wants to know when the pointer is pressed down on it.
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
