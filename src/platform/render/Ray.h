#pragma once
// A half-line in world space; the direction is kept unit length when it is not zero.
#include "platform/math/Vector3.h"

namespace varnhold::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace varnhold::platform
