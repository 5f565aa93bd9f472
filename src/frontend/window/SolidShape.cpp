/*
 * Generates the points that outline each solid by appending rings and meridian circles to the
 * caller's vector. The public methods clamp the point count before the helpers see it, because it
 * also selects the precomputed cosine and sine table. Only the capsule reads the scale; the other
 * kinds give the same points at any size.
 */
#include "frontend/window/SolidShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace varnhold {

using platform::Vector3;

namespace {

struct UnitCircle {
    float cosine[SolidShape::kMostRimPoints];
    float sine[SolidShape::kMostRimPoints];
};

// One table per point count, made once: the walk outlines about a thousand solids a frame.
const UnitCircle& CircleOf(int points) {
    // Filled on the first call and indexed by the point count itself, so the entries below
    // kFewestRimPoints stay zero and must not be asked for.
    static const auto tables = [] {
        std::array<UnitCircle, SolidShape::kMostRimPoints + 1> made{};
        for (int n = SolidShape::kFewestRimPoints; n <= SolidShape::kMostRimPoints; ++n)
            for (int i = 0; i < n; ++i) {
                const double a = 2.0 * std::numbers::pi * i / n;
                made[n].cosine[i] = static_cast<float>(std::cos(a));
                made[n].sine[i] = static_cast<float>(std::sin(a));
            }
        return made;
    }();
    return tables[points];
}

int Clamped(int points) {
    return std::clamp(points, SolidShape::kFewestRimPoints, SolidShape::kMostRimPoints);
}

void Ring(float y, float radiusXZ, int n, std::vector<Vector3>& out) {
    const UnitCircle& circle = CircleOf(n);
    for (int i = 0; i < n; ++i) out.push_back({radiusXZ * circle.cosine[i], y, radiusXZ * circle.sine[i]});
}

// Great circles through the y axis around a centre, flattened along y by `ry`.
void Meridians(float centreY, float ry, int n, std::vector<Vector3>& out) {
    const UnitCircle& circle = CircleOf(n);
    for (int i = 0; i < n; ++i) {
        const float c = 0.5f * circle.cosine[i];
        const float s = ry * circle.sine[i];
        // One point in the xy plane and one in the yz plane, so a call adds 2n points.
        out.push_back({c, centreY + s, 0.0f});
        out.push_back({0.0f, centreY + s, c});
    }
}

void Capsule(Vector3 scale, int n, std::vector<Vector3>& out) {
    // The floor keeps a flat capsule from dividing by zero below.
    const float sy = std::max(std::fabs(scale.y), 1e-6f);
    const float radius = 0.5f * std::min(std::fabs(scale.x), std::fabs(scale.z));
    // A scale of (1, 4, 1) gives radius 0.5, ry 0.125 and cap centres at 0.375 and -0.375; scaled
    // back by 4, the caps are 0.5 high and so round. A capsule no taller than it is wide stops at
    // ry 0.5, with both centres at 0.
    const float ry = std::min(0.5f, radius / sy);  // the caps' radius in the unit frame's y
    const float centre = 0.5f - ry;
    Meridians(centre, ry, n, out);
    Meridians(-centre, ry, n, out);
    Ring(centre, 0.5f, n, out);
    Ring(-centre, 0.5f, n, out);
}

}  // namespace

SolidKind SolidShape::FromMaterialName(std::string_view name) {
    if (name == "sphere") return SolidKind::Sphere;
    if (name == "cylinder") return SolidKind::Cylinder;
    if (name == "cone") return SolidKind::Cone;
    if (name == "capsule") return SolidKind::Capsule;
    return SolidKind::Box;
}

void SolidShape::Rim(bool top, int rimPoints, std::vector<Vector3>& out) {
    // Appends without clearing, unlike OutlinePoints.
    Ring(top ? 0.5f : -0.5f, 0.5f, Clamped(rimPoints), out);
}

void SolidShape::OutlinePoints(SolidKind kind, Vector3 scale, int rimPoints, std::vector<Vector3>& out) {
    out.clear();
    const int n = Clamped(rimPoints);
    switch (kind) {
        case SolidKind::Box:
            // The three low bits of i choose the signs of x, y and z: 5 is (0.5, -0.5, 0.5).
            for (int i = 0; i < 8; ++i)
                out.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
            break;
        case SolidKind::Sphere:
            Meridians(0.0f, 0.5f, n, out);
            Ring(0.0f, 0.5f, n, out);
            break;
        case SolidKind::Cylinder:
            Ring(0.5f, 0.5f, n, out);
            Ring(-0.5f, 0.5f, n, out);
            break;
        case SolidKind::Cone:
            Ring(-0.5f, 0.5f, n, out);
            out.push_back({0.0f, 0.5f, 0.0f});
            break;
        case SolidKind::Capsule:
            Capsule(scale, n, out);
            break;
    }
}

}  // namespace varnhold
