#pragma once
// The solids the game's models are made of, named by their material, with the points that outline each
// in its own unit frame (extents -0.5..0.5; round shapes stand along +y, a cone's apex up).
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace varnhold {

enum class SolidKind { Box, Sphere, Cylinder, Cone, Capsule };

class SolidShape {
public:
    // Unknown names draw as boxes, so a new material still shows something.
    static SolidKind FromMaterialName(std::string_view name);
    // Points whose convex outline, once projected, is the shape's silhouette, with `rimPoints` points
    // around each circle (small solids need fewer). A capsule's caps stay round under its scale, so its
    // points depend on the scale's extents.
    static void OutlinePoints(SolidKind kind, platform::Vector3 scale, int rimPoints,
                              std::vector<platform::Vector3>& out);
    // The rim of the top face of a cylinder (or the bottom face when `top` is false).
    static void Rim(bool top, int rimPoints, std::vector<platform::Vector3>& out);
    static constexpr int kFewestRimPoints = 6;
    static constexpr int kMostRimPoints = 16;
};

}  // namespace varnhold
