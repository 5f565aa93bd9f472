#include "platform/math/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace varnhold::platform {

namespace {
// Enough cells for a few thousand points; more would only cost memory.
constexpr int kMostCellsPerSide = 128;
// Slack for a cell's edges computed in floats: a bound is only ever taken a little too low.
constexpr float kEdgeSlack = 1e-3f;
}  // namespace

void PointGrid::Clear() {
    added.clear();
    addedIds.clear();
    ids.clear();
    columns = rows = 0;
}

void PointGrid::Add(Vector2 point, uint32_t id) {
    added.push_back(point);
    addedIds.push_back(id);
}

void PointGrid::Build(float perCell) {
    ids.clear();
    if (added.empty()) return;
    Vector2 lo = added.front(), hi = added.front();
    for (const Vector2 p : added) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    origin = lo;
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    const float area = std::max(width * height, 1e-6f);
    cellSize = std::sqrt(area * std::max(perCell, 0.1f) / static_cast<float>(added.size()));
    cellSize = std::max({cellSize, width / kMostCellsPerSide, height / kMostCellsPerSide, 1e-3f});
    inverseCell = 1.0f / cellSize;
    columns = std::min(static_cast<int>(width * inverseCell) + 1, kMostCellsPerSide + 1);
    rows = std::min(static_cast<int>(height * inverseCell) + 1, kMostCellsPerSide + 1);
    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    cellStart.assign(cells + 1, 0);
    cellOf.resize(added.size());
    for (size_t i = 0; i < added.size(); ++i) {
        const auto cell = static_cast<uint32_t>(Row(added[i].y) * columns + Column(added[i].x));
        cellOf[i] = cell;
        ++cellStart[cell];
    }
    // Each cell's end, then filled from the ends backwards: the ends become the starts, in adding order.
    for (size_t c = 1; c < cells; ++c) cellStart[c] += cellStart[c - 1];
    cellStart[cells] = static_cast<uint32_t>(added.size());
    ids.resize(added.size());
    for (size_t i = added.size(); i-- > 0;) ids[--cellStart[cellOf[i]]] = addedIds[i];
}

int PointGrid::Column(float x) const {
    const float at = (x - origin.x) * inverseCell;
    if (!(at >= 0.0f)) return 0;
    return at >= static_cast<float>(columns - 1) ? columns - 1 : static_cast<int>(at);
}

int PointGrid::Row(float y) const {
    const float at = (y - origin.y) * inverseCell;
    if (!(at >= 0.0f)) return 0;
    return at >= static_cast<float>(rows - 1) ? rows - 1 : static_cast<int>(at);
}

float PointGrid::BeyondRing(Vector2 from, int ring) const {
    const int cx = Column(from.x), cy = Row(from.y);
    float bound = kNoBound;
    const float slack = kEdgeSlack * cellSize;
    // Each side of the square of rings that still has cells behind it bounds what lies there.
    if (cx - ring > 0)
        bound = std::min(bound, from.x - (origin.x + static_cast<float>(cx - ring) * cellSize));
    if (cx + ring < columns - 1)
        bound = std::min(bound, origin.x + static_cast<float>(cx + ring + 1) * cellSize - from.x);
    if (cy - ring > 0)
        bound = std::min(bound, from.y - (origin.y + static_cast<float>(cy - ring) * cellSize));
    if (cy + ring < rows - 1)
        bound = std::min(bound, origin.y + static_cast<float>(cy + ring + 1) * cellSize - from.y);
    return bound == kNoBound ? kNoBound : std::max(bound - slack, 0.0f);
}

}  // namespace varnhold::platform
