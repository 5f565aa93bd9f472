/*
 * Finds the outline of a point set by walking the sorted points forwards and then backwards,
 * dropping corners that do not turn the same way as the rest.
 */
#include "frontend/window/ConvexHull.h"

#include <algorithm>

namespace varnhold {

using platform::Vector2;

namespace {
// Positive when o, a, b turn from the x axis towards the y axis, zero when in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

// Monotone chain: a lower and an upper chain over the points sorted by x, then y.
void ConvexHull::Build(std::vector<Vector2>& points, std::vector<Vector2>& hull) {
    hull.clear();
    if (points.size() < 3) {
        hull = points;
        return;
    }
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    hull.resize(points.size() * 2);
    size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Keeps the second pass from popping the point where the first ended.
    const size_t lower = k + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The backward pass ends on the starting point again, so that repeat is cut.
    hull.resize(k > 1 ? k - 1 : k);
}

}  // namespace varnhold
