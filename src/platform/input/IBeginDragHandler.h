#pragma once
// Implemented by a behaviour that wants to know when a press on it turns into a drag.
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
