#pragma once
// The one place where field coordinates (x, y on the ground, -z up) meet Detour's (x, z on the ground, +y
// up).
#include "platform/math/Vector3.h"

namespace varnhold::platform {

// Field (x, y, z) is Detour (x, -z, y): a quarter turn about x, so handedness is kept and field up (0, 0, -1)
// is Detour up (0, 1, 0). Both directions only swap and negate components, so a round trip is exact.
class NavCoordinates {
public:
    static void ToDetour(Vector3 field, float* detour);
    static Vector3 FromDetour(const float* detour);
    // Componentwise bounds in Detour space of the box spanned by two field corners.
    static void ToDetourBox(Vector3 cornerA, Vector3 cornerB, float* detourMin, float* detourMax);
    // Half extents of a query box: `horizontal` on the ground, `vertical` along up.
    static void ToDetourExtents(float horizontal, float vertical, float* detour);
    static bool IsFinite(Vector3 v);
};

}  // namespace varnhold::platform
