#pragma once
// A viewport: what is drawn below its object shows only inside its rectangle, and the pointer reaches
// nothing below it from outside that rectangle (a scrolled list stays behind its frame).
#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace varnhold::platform {

class RectTransform;

class RectMask2D : public Behaviour {
public:
    RectTransform* rectTransform() const;
    // Whether a screen point falls inside the viewport; true while the mask is off.
    bool PassesPointer(Vector2 screen) const;
};

}  // namespace varnhold::platform
