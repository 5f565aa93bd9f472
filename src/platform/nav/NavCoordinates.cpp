/*
 * Converts points, boxes and extents between field and Detour axes, writing Detour values into
 * caller-supplied arrays of three floats.
 */
#include "platform/nav/NavCoordinates.h"

#include <algorithm>
#include <cmath>

namespace varnhold::platform {

void NavCoordinates::ToDetour(Vector3 field, float* detour) {
    detour[0] = field.x;
    detour[1] = -field.z;
    detour[2] = field.y;
}

Vector3 NavCoordinates::FromDetour(const float* detour) { return {detour[0], detour[2], -detour[1]}; }

void NavCoordinates::ToDetourBox(Vector3 cornerA, Vector3 cornerB, float* detourMin, float* detourMax) {
    float a[3];
    float b[3];
    ToDetour(cornerA, a);
    ToDetour(cornerB, b);
    // Negating z reverses its order, so the bounds are taken after converting: field z from -3 to
    // 0 becomes height 0 to 3.
    for (int i = 0; i < 3; ++i) {
        detourMin[i] = std::min(a[i], b[i]);
        detourMax[i] = std::max(a[i], b[i]);
    }
}

void NavCoordinates::ToDetourExtents(float horizontal, float vertical, float* detour) {
    detour[0] = horizontal;
    detour[1] = vertical;
    detour[2] = horizontal;
}

bool NavCoordinates::IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace varnhold::platform
