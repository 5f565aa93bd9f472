#pragma once
// A uniform grid over points of a plane, rebuilt in one pass, that answers which points lie near a place:
// what a nearest-point search or an overlap test over many bodies needs instead of a scan of all of them.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/Vector2.h"

namespace varnhold::platform {

class PointGrid {
public:
    // Replaces the points; each keeps the id it was added with. Memory is kept between builds.
    void Clear();
    void Add(Vector2 point, uint32_t id);
    // Sorts the added points into cells of about `perCell` points each (for points spread evenly).
    void Build(float perCell = 2.0f);
    bool empty() const { return ids.empty(); }

    // Every point of the cells that the box [lo, hi] touches, and maybe a few beyond it.
    template <class Visit>
    void ForEachNear(Vector2 lo, Vector2 hi, Visit&& visit) const {
        if (ids.empty()) return;
        const int x0 = Column(lo.x), x1 = Column(hi.x), y0 = Row(lo.y), y1 = Row(hi.y);
        for (int y = y0; y <= y1; ++y) VisitRow(y, x0, x1, visit);
    }

    // Every point of the cells at Chebyshev distance `ring` from the cell of `from` (0: that cell).
    template <class Visit>
    void ForEachInRing(Vector2 from, int ring, Visit&& visit) const {
        if (ids.empty()) return;
        const int cx = Column(from.x), cy = Row(from.y);
        if (ring == 0) return VisitRow(cy, cx, cx, visit);
        VisitRow(cy - ring, cx - ring, cx + ring, visit);
        VisitRow(cy + ring, cx - ring, cx + ring, visit);
        for (int y = cy - ring + 1; y <= cy + ring - 1; ++y) {
            VisitRow(y, cx - ring, cx - ring, visit);
            VisitRow(y, cx + ring, cx + ring, visit);
        }
    }

    // A lower bound of the distance in the plane from `from` to every point outside the rings up to
    // `ring`; infinity once those rings cover the whole grid.
    float BeyondRing(Vector2 from, int ring) const;

    static constexpr float kNoBound = std::numeric_limits<float>::infinity();

private:
    int Column(float x) const;
    int Row(float y) const;
    template <class Visit>
    void VisitRow(int y, int x0, int x1, Visit& visit) const {
        if (y < 0 || y >= rows) return;
        if (x0 < 0) x0 = 0;
        if (x1 >= columns) x1 = columns - 1;
        if (x0 > x1) return;
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(columns);
        const uint32_t end = cellStart[row + static_cast<size_t>(x1) + 1];
        for (uint32_t i = cellStart[row + static_cast<size_t>(x0)]; i < end; ++i) visit(ids[i]);
    }

    // Points as added, then their ids in cell order, each cell's run starting at cellStart[cell].
    std::vector<Vector2> added;
    std::vector<uint32_t> addedIds;
    std::vector<uint32_t> cellOf;
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> ids;
    Vector2 origin;
    float cellSize = 1.0f;
    float inverseCell = 1.0f;
    int columns = 0;
    int rows = 0;
};

}  // namespace varnhold::platform
