#pragma once
// Implemented by a behaviour that wants to know when the pointer is pressed and released over it.
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
