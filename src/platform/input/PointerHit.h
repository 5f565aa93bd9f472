#pragma once
// What lies under a screen point: the topmost widget, else the nearest collider through the main camera.
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

struct PointerHit {
    GameObject* object = nullptr;  // valid for the current event only
    Vector3 worldPosition;
    bool overWidget = false;
};

}  // namespace varnhold::platform
