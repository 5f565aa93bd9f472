/*
 * Breaks discs, rounded boxes, sectors, arcs and lines into convex polygons in the pen's own
 * frame. They all end in the span form of Polygon, the one place where points are mapped, colours
 * tinted and the draw list written. Drawing leaves the pen unchanged; Transformed returns a copy
 * with another frame, so frames can be nested while sharing one list. That list is held by pointer
 * and must outlive the pen and its copies.
 */
#include "frontend/window/IconPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace varnhold {

using platform::Color;
using platform::Vector2;

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * kDegrees),
            centre.y + radius * std::sin(degrees * kDegrees)};
}
}  // namespace

IconPen::IconPen(Vector2 origin, Vector2 axisX, Vector2 axisY, Color tint, DrawList& out)
    : origin(origin), axisX(axisX), axisY(axisY), tint(tint), out(&out) {}

// The origin is mapped through the old frame, so `centre` becomes the new frame's (0, 0). Both new
// axes are built from this pen's axes, not the copy's, or the second would use the already turned
// first. From axes (1, 0) and (0, 1), a turn of 90 degrees gives (0, 1) and (-1, 0).
IconPen IconPen::Transformed(Vector2 centre, float scale, float degrees) const {
    const float c = std::cos(degrees * kDegrees) * scale;
    const float s = std::sin(degrees * kDegrees) * scale;
    IconPen turned = *this;
    turned.origin = Map(centre);
    turned.axisX = axisX * c + axisY * s;
    turned.axisY = axisY * c - axisX * s;
    return turned;
}

Vector2 IconPen::Map(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }

void IconPen::Polygon(std::initializer_list<Vector2> corners, Color color) const {
    Polygon(std::span<const Vector2>(corners.begin(), corners.size()), color);
}

void IconPen::Polygon(std::span<const Vector2> corners, Color color) const {
    std::array<Vector2, kMostCorners> mapped;
    // Corners past kMostCorners are dropped silently, so a longer outline would lose its end.
    const size_t count = std::min(corners.size(), mapped.size());
    for (size_t i = 0; i < count; ++i) mapped[i] = Map(corners[i]);
    const Color tinted{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    out->ConvexPolygon(std::span<const Vector2>(mapped.data(), count), DrawColor::From(tinted));
}

void IconPen::Box(float x0, float y0, float x1, float y1, Color color) const {
    Polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, color);
}

void IconPen::RoundBox(float x0, float y0, float x1, float y1, float radius, Color color) const {
    // Half the shorter side is the largest radius that fits: 0.5 on a 0.26 by 0.80 box becomes
    // 0.13. The box needs x0 <= x1 and y0 <= y1, since std::clamp requires ordered bounds.
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    // At most 12 steps per corner give 4 * 13 = 52 points, within the array.
    const int perCorner = std::clamp(Segments(radius) / 4, 1, 12);
    std::array<Vector2, kMostCorners> corners;
    size_t count = 0;
    // Starting at the upper right lets the quarter turns from 0 degrees on join into one
    // counter-clockwise outline.
    const Vector2 centres[] = {{x1 - radius, y1 - radius},
                               {x0 + radius, y1 - radius},
                               {x0 + radius, y0 + radius},
                               {x1 - radius, y0 + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= perCorner; ++i)
            corners[count++] =
                OnCircle(centres[corner], radius, 90.0f * (corner + static_cast<float>(i) / perCorner));
    Polygon(std::span<const Vector2>(corners.data(), count), color);
}

void IconPen::Disc(Vector2 centre, float radius, Color color) const {
    const int segments = std::min(Segments(radius), static_cast<int>(kMostCorners));
    std::array<Vector2, kMostCorners> corners;
    for (int i = 0; i < segments; ++i) corners[i] = OnCircle(centre, radius, 360.0f * i / segments);
    Polygon(std::span<const Vector2>(corners.data(), static_cast<size_t>(segments)), color);
}

void IconPen::Sector(Vector2 centre, float radius, float fromDegrees, float toDegrees, Color color) const {
    const float sweep = toDegrees - fromDegrees;
    // The centre and steps + 1 rim points make steps + 2 corners, hence the cap at kMostCorners -
    // 2. Half a turn at 48 segments takes 24 steps and 26 corners.
    const int steps = std::clamp(static_cast<int>(std::ceil(Segments(radius) * std::fabs(sweep) / 360.0f)), 1,
                                 static_cast<int>(kMostCorners) - 2);
    std::array<Vector2, kMostCorners> corners;
    corners[0] = centre;
    for (int i = 0; i <= steps; ++i)
        corners[i + 1] = OnCircle(centre, radius, fromDegrees + sweep * i / steps);
    Polygon(std::span<const Vector2>(corners.data(), static_cast<size_t>(steps) + 2), color);
}

void IconPen::Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees,
                  Color color) const {
    const float sweep = toDegrees - fromDegrees;
    const int steps = std::max(2, static_cast<int>(std::ceil(Segments(radius) * std::fabs(sweep) / 360.0f)));
    const float inner = radius - width * 0.5f;
    const float outer = radius + width * 0.5f;
    // A curved band is not convex, so each step is a quad of its own; this also allows a full
    // turn, free of the corner limit.
    for (int i = 0; i < steps; ++i) {
        const float a = fromDegrees + sweep * i / steps;
        const float b = fromDegrees + sweep * (i + 1) / steps;
        Polygon({OnCircle(centre, inner, a), OnCircle(centre, outer, a), OnCircle(centre, outer, b),
                 OnCircle(centre, inner, b)},
                color);
    }
}

void IconPen::Line(Vector2 from, Vector2 to, float width, Color color) const {
    const Vector2 along = to - from;
    const float length = along.magnitude();
    // A zero length would divide by zero below.
    if (length <= 0.0f) return;
    const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f / length);
    Polygon({from + side, to + side, to - side, from - side}, color);
}

int IconPen::Segments(float radius) const {
    // The longer axis decides, so a stretched frame stays smooth in its wider direction. Radius
    // 0.94 with 50-pixel axes is 47 pixels and gives 32 segments; up to 18 pixels it stays at 12,
    // from 69 on at 48.
    const float pixels = radius * std::max(axisX.magnitude(), axisY.magnitude());
    return std::clamp(static_cast<int>(pixels * 0.7f), 12, 48);
}

}  // namespace varnhold
