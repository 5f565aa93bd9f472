#pragma once
// Draws filled shapes in a frame of its own (an icon's unit square, a frame's pixels) into a draw list:
// the frame's origin and axes map its points to drawable pixels, and a tint multiplies every colour.
#include <initializer_list>
#include <span>

#include "frontend/window/DrawList.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace varnhold {

class IconPen {
public:
    // `axisX` and `axisY` are the drawable-pixel vectors of one unit along each axis (y up in the frame).
    IconPen(platform::Vector2 origin, platform::Vector2 axisX, platform::Vector2 axisY, platform::Color tint,
            DrawList& out);

    // The same list and tint in a frame turned by `degrees` (counter-clockwise) and scaled about `centre`.
    IconPen Transformed(platform::Vector2 centre, float scale, float degrees = 0.0f) const;

    platform::Vector2 Map(platform::Vector2 point) const;
    // Convex outlines, corners in order; at most kMostCorners.
    void Polygon(std::initializer_list<platform::Vector2> corners, platform::Color color) const;
    void Polygon(std::span<const platform::Vector2> corners, platform::Color color) const;
    void Box(float x0, float y0, float x1, float y1, platform::Color color) const;
    void RoundBox(float x0, float y0, float x1, float y1, float radius, platform::Color color) const;
    void Disc(platform::Vector2 centre, float radius, platform::Color color) const;
    // A pie slice from `fromDegrees` to `toDegrees` (counter-clockwise, 0 along x), at most half a turn.
    void Sector(platform::Vector2 centre, float radius, float fromDegrees, float toDegrees,
                platform::Color color) const;
    // A band of `width` along a circle's arc.
    void Arc(platform::Vector2 centre, float radius, float width, float fromDegrees, float toDegrees,
             platform::Color color) const;
    void Line(platform::Vector2 from, platform::Vector2 to, float width, platform::Color color) const;

    static constexpr size_t kMostCorners = 64;

private:
    // Segments of a full circle of `radius` frame units: more for larger circles on the screen.
    int Segments(float radius) const;

    platform::Vector2 origin;
    platform::Vector2 axisX;
    platform::Vector2 axisY;
    platform::Color tint;
    DrawList* out;
};

}  // namespace varnhold
