/*
 * Collects a frame's shapes and texts as vertices, indices and ordered commands. Shapes other than
 * unclipped circles pass through ConvexPolygon, which cuts them to the innermost clip and hands
 * the result to Fan for triangulation. AddIndices extends the last batch while its kind and
 * blending match, and a text adds a command of its own. The clip stack is shared by shapes and
 * texts, so a clip affects what is added between its push and its pop.
 */
#include "frontend/window/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnhold {

using platform::Vector2;

namespace {
uint8_t Channel(float value) {
    if (!(value > 0.0f)) return 0;  // also a value that is not a number
    return static_cast<uint8_t>(std::nearbyint(std::min(value, 1.0f) * 255.0f));
}
}  // namespace

DrawColor DrawColor::From(platform::Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void DrawList::Clear() {
    vertexData.clear();
    indexData.clear();
    commandData.clear();
    // Only the count is reset: the entries in textData stay, with their string storage, for Text
    // to refill.
    textsUsed = 0;
    clips.clear();
}

void DrawList::PushClip(Vector2 min, Vector2 size) {
    DrawClip clip{min, min + size};
    // Intersecting with the top alone is enough, because it was already cut to those below.
    // Pushing x 80 to 150 inside 0 to 100 leaves 80 to 100.
    if (!clips.empty()) {
        const DrawClip& outer = clips.back();
        clip.min = {std::max(clip.min.x, outer.min.x), std::max(clip.min.y, outer.min.y)};
        clip.max = {std::min(clip.max.x, outer.max.x), std::min(clip.max.y, outer.max.y)};
    }
    // Disjoint rectangles would give max below min; raising max to min makes the clip empty
    // instead, so 120 to 150 inside 0 to 100 becomes 120 to 120.
    clip.max = {std::max(clip.max.x, clip.min.x), std::max(clip.max.y, clip.min.y)};
    clips.push_back(clip);
}

void DrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

namespace {

// One pass of polygon clipping: keeps the side of an upright edge where `inside` holds.
template <class Inside, class Cross>
void ClipEdge(const std::vector<Vector2>& in, std::vector<Vector2>& out, Inside inside, Cross cross) {
    // in and out must be different vectors, as out is emptied before in is read.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const Vector2 a = in[i];
        const Vector2 b = in[(i + 1) % in.size()];
        const bool aIn = inside(a);
        if (aIn) out.push_back(a);
        // An edge that changes sides adds its crossing point, so a triangle with one corner cut
        // off becomes a quad. An outline wholly outside leaves out empty.
        if (aIn != inside(b)) out.push_back(cross(a, b));
    }
}

// Called for edges with one end on each side of x, so b.x - a.x is not zero; AtY relies on the
// same for y.
Vector2 AtX(Vector2 a, Vector2 b, float x) { return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }
Vector2 AtY(Vector2 a, Vector2 b, float y) { return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }

}  // namespace

// Needs a non-empty clip stack. The four passes cut left, right, top and bottom, alternating
// between the two buffers; their even number puts the result back in clippedCorners, where
// ConvexPolygon reads it.
void DrawList::ClipToTop(std::span<const Vector2> corners) {
    const DrawClip& c = clips.back();
    clippedCorners.assign(corners.begin(), corners.end());
    ClipEdge(
        clippedCorners, clipScratch, [&](Vector2 p) { return p.x >= c.min.x; },
        [&](Vector2 a, Vector2 b) { return AtX(a, b, c.min.x); });
    ClipEdge(
        clipScratch, clippedCorners, [&](Vector2 p) { return p.x <= c.max.x; },
        [&](Vector2 a, Vector2 b) { return AtX(a, b, c.max.x); });
    ClipEdge(
        clippedCorners, clipScratch, [&](Vector2 p) { return p.y >= c.min.y; },
        [&](Vector2 a, Vector2 b) { return AtY(a, b, c.min.y); });
    ClipEdge(
        clipScratch, clippedCorners, [&](Vector2 p) { return p.y <= c.max.y; },
        [&](Vector2 a, Vector2 b) { return AtY(a, b, c.max.y); });
}

int DrawList::AddVertex(Vector2 position, DrawColor color) {
    vertexData.push_back({position, color});
    return static_cast<int>(vertexData.size() - 1);
}

void DrawList::AddIndices(int a, int b, int c, bool blended) {
    // A new batch starts at the current end of indexData, so this check must come before the
    // insert. count is in indices, three per triangle.
    if (commandData.empty() || commandData.back().kind != DrawCommand::Kind::Triangles ||
        commandData.back().blended != blended)
        commandData.push_back(
            {DrawCommand::Kind::Triangles, static_cast<uint32_t>(indexData.size()), 0, blended});
    indexData.insert(indexData.end(), {a, b, c});
    commandData.back().count += 3;
}

void DrawList::Triangle(Vector2 a, Vector2 b, Vector2 c, DrawColor color) {
    const Vector2 corners[] = {a, b, c};
    ConvexPolygon(corners, color);
}

void DrawList::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, DrawColor color) {
    const Vector2 corners[] = {a, b, c, d};
    ConvexPolygon(corners, color);
}

void DrawList::Rect(Vector2 min, Vector2 size, DrawColor color) {
    if (size.x <= 0 || size.y <= 0) return;
    Quad(min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}, color);
}

void DrawList::ConvexPolygon(std::span<const Vector2> corners, DrawColor color) {
    if (corners.size() < 3 || color.a == 0) return;
    if (clips.empty()) return Fan(corners, color);
    ClipToTop(corners);
    // Clipping can leave nothing, and Fan reads corners[0] without checking.
    if (clippedCorners.size() >= 3) Fan(clippedCorners, color);
}

// n corners give n vertices and n - 2 triangles, all sharing the first corner; this covers the
// outline only if it is convex.
void DrawList::Fan(std::span<const Vector2> corners, DrawColor color) {
    const int first = AddVertex(corners[0], color);
    for (size_t i = 1; i < corners.size(); ++i) AddVertex(corners[i], color);
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
        AddIndices(first, first + i, first + i + 1, color.a < 255);
}

void DrawList::Circle(Vector2 centre, float radius, DrawColor color, int segments) {
    if (!(radius > 0.0f) || color.a == 0) return;
    // A radius of 30 gets 24 segments; small circles keep at least 10 and large ones stop at 40.
    if (segments <= 0) segments = std::clamp(static_cast<int>(radius * 0.8f), 10, 40);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Clipping needs a plain outline, so the rim goes through ConvexPolygon without the middle
    // vertex used below.
    if (!clips.empty()) {
        circleCorners.clear();
        for (int i = 0; i < segments; ++i) {
            const float angle = step * static_cast<float>(i);
            circleCorners.push_back(
                {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        }
        return ConvexPolygon(circleCorners, color);
    }
    const int middle = AddVertex(centre, color);
    for (int i = 0; i < segments; ++i) {
        const float angle = step * static_cast<float>(i);
        AddVertex({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, color);
    }
    // The remainder joins the last rim vertex back to the first, closing the circle.
    for (int i = 0; i < segments; ++i)
        AddIndices(middle, middle + 1 + i, middle + 1 + (i + 1) % segments, color.a < 255);
}

void DrawList::Line(Vector2 from, Vector2 to, float thickness, DrawColor color) {
    const Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0.0f || thickness <= 0.0f) return;
    // Perpendicular to the line and half the thickness long; dividing by length is possible
    // because zero length returned above.
    const Vector2 side = Vector2{-along.y, along.x} * (thickness * 0.5f / length);
    Quad(from + side, to + side, to - side, from - side, color);
}

// The returned pointer lasts until a later Text call grows textData, which may move the entries,
// so change the settings straight away.
DrawText* DrawList::Text(std::string_view text, int pixelSize, Vector2 min, Vector2 size,
                         platform::TextAnchor alignment, DrawColor color, bool shadow) {
    if (text.empty() || pixelSize <= 0 || color.a == 0) return nullptr;
    const DrawClip* clip = clips.empty() ? nullptr : &clips.back();
    if (clip && (min.x >= clip->max.x || min.y >= clip->max.y || min.x + size.x <= clip->min.x ||
                 min.y + size.y <= clip->min.y))
        return nullptr;
    if (textsUsed == textData.size()) textData.emplace_back();
    DrawText& entry = textData[textsUsed];
    entry.text.assign(text);  // reuses the entry's storage from earlier frames
    entry.pixelSize = pixelSize;
    entry.min = min;
    entry.size = size;
    entry.alignment = alignment;
    entry.color = color;
    entry.shadow = shadow;
    // Entries are reused, so settings that are not parameters must be put back to defaults, or a
    // change made in an earlier frame would show up here.
    entry.wrap = false;
    entry.rich = true;
    entry.sizeScale = 1.0f;
    entry.clipped = clip != nullptr;
    if (clip) entry.clip = *clip;
    commandData.push_back({DrawCommand::Kind::Text, static_cast<uint32_t>(textsUsed), 1, true});
    ++textsUsed;
    return &entry;
}

}  // namespace varnhold
