#pragma once
// Base of drawn widgets: a colour and whether the widget catches the pointer.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace varnhold::platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Off: the pointer passes through to whatever lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace varnhold::platform
