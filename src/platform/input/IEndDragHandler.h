#pragma once
// Implemented by a behaviour that wants to know when a drag that began on it ends.
#include "platform/input/PointerEventData.h"

namespace varnhold::platform {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace varnhold::platform
