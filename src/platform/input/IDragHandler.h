#pragma once
// Implemented by a behaviour that follows each pointer move of a drag that began on it.
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
