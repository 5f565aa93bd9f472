#pragma once
// What a pointer handler learns about the press, drag or release it receives (screen pixels, y up).
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous pointer event
    Vector2 pressPosition;  // where the press began
    int button = 0;         // 0: the primary pointer (finger or left mouse button)

    Ref<GameObject> pointerCurrent;   // the object under the pointer at this event
    Ref<GameObject> rawPointerPress;  // the object hit by the press, before bubbling
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> pointerDrag;      // the object receiving the drag, once one began
    Vector3 worldPosition;            // world point of the hit (screen point for widgets)
    bool overWidget = false;          // the press landed on a widget rather than a world object
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace varnhold::platform
