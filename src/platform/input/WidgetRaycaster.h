#pragma once
// Finds the topmost widget graphic under a screen point, in the order the widgets are drawn.
#include "platform/input/ComponentList.h"
#include "platform/math/Vector2.h"

namespace varnhold::platform {

class Canvas;
class Graphic;

class WidgetRaycaster {
public:
    // Among raycast targets on enabled canvases: higher sorting order first, then the canvas enabled later,
    // then the graphic drawn later (later sibling, deeper child). Null when the point hits no widget. A point
    // outside a viewport (RectMask2D) hits nothing below it.
    static Graphic* Raycast(const ComponentList<Canvas>& canvases, Vector2 screen);
};

}  // namespace varnhold::platform
