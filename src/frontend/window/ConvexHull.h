#pragma once
// The convex outline of projected points, for filling a solid's silhouette in one polygon.
#include <vector>

#include "platform/math/Vector2.h"

namespace varnhold {

class ConvexHull {
public:
    // Corners in order around the hull, without repeats; `points` is sorted in place. Fewer than three
    // corners when the points are all on one line.
    static void Build(std::vector<platform::Vector2>& points, std::vector<platform::Vector2>& hull);
};

}  // namespace varnhold
