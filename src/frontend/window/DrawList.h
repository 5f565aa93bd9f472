#pragma once
// What one frame shows, as plain shapes and texts in window pixels (origin top-left, y down), so that
// building it needs no display and drawing it needs no game.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace varnhold {

struct DrawColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    // Channels clamped to [0, 1], then to the nearest byte.
    static DrawColor From(platform::Color color);
    bool operator==(const DrawColor&) const = default;
};

// An upright rectangle in window pixels that the shapes and texts drawn inside it are cut to.
struct DrawClip {
    platform::Vector2 min;
    platform::Vector2 max;

    bool Contains(platform::Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const DrawClip&) const = default;
};

struct DrawVertex {
    platform::Vector2 position;
    DrawColor color;
};

// A line or block of text laid out by the painter inside a box.
struct DrawText {
    std::string text;
    int pixelSize = 14;
    platform::Vector2 min;  // the box's top-left corner
    platform::Vector2 size;
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
    DrawColor color;
    bool shadow = true;      // a dark copy behind it keeps it readable over the field
    bool wrap = false;       // break lines at the box's width
    bool rich = true;        // read rich-text tags; off shows the text as it is
    float sizeScale = 1.0f;  // pixels per unit of a <size=N> tag
    bool clipped = false;    // the painter shows only what falls inside `clip`
    DrawClip clip;
};

// Consecutive shapes share one batch; a text ends it, so that the order of drawing is kept. Opaque and
// translucent shapes go in separate batches: opaque ones need no blending, which is most of the fill cost
// of a renderer without a graphics card.
struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    uint32_t first = 0;  // into indices() for triangles, into texts() for a text
    uint32_t count = 0;
    bool blended = true;
};

class DrawList {
public:
    // Keeps the storage, so a frame after the first allocates next to nothing.
    void Clear();

    // Until the matching PopClip, shapes are cut to the rectangle (within any clip already pushed) and texts
    // carry it; a text wholly outside it is left out.
    void PushClip(platform::Vector2 min, platform::Vector2 size);
    void PopClip();

    void Triangle(platform::Vector2 a, platform::Vector2 b, platform::Vector2 c, DrawColor color);
    // Corners in order around the quad.
    void Quad(platform::Vector2 a, platform::Vector2 b, platform::Vector2 c, platform::Vector2 d,
              DrawColor color);
    void Rect(platform::Vector2 min, platform::Vector2 size, DrawColor color);
    // A fan from the first corner; corners in order around a convex outline.
    void ConvexPolygon(std::span<const platform::Vector2> corners, DrawColor color);
    // Segments follow the size when `segments` is 0.
    void Circle(platform::Vector2 centre, float radius, DrawColor color, int segments = 0);
    void Line(platform::Vector2 from, platform::Vector2 to, float thickness, DrawColor color);
    // The entry, for the settings beyond these; null when there is nothing to draw.
    DrawText* Text(std::string_view text, int pixelSize, platform::Vector2 min, platform::Vector2 size,
                   platform::TextAnchor alignment, DrawColor color, bool shadow = true);

    const std::vector<DrawVertex>& vertices() const { return vertexData; }
    const std::vector<int>& indices() const { return indexData; }
    const std::vector<DrawCommand>& commands() const { return commandData; }
    // Only the first textCount() entries belong to this frame.
    const std::vector<DrawText>& texts() const { return textData; }
    size_t textCount() const { return textsUsed; }
    size_t triangleCount() const { return indexData.size() / 3; }

private:
    int AddVertex(platform::Vector2 position, DrawColor color);
    void AddIndices(int a, int b, int c, bool blended);
    void Fan(std::span<const platform::Vector2> corners, DrawColor color);
    // The part of a convex outline inside the current clip, into `clippedCorners`.
    void ClipToTop(std::span<const platform::Vector2> corners);

    std::vector<DrawVertex> vertexData;
    std::vector<int> indexData;
    std::vector<DrawCommand> commandData;
    std::vector<DrawText> textData;
    size_t textsUsed = 0;
    std::vector<DrawClip> clips;  // nested clips, each already cut to the one below it
    std::vector<platform::Vector2> clippedCorners;
    std::vector<platform::Vector2> clipScratch;
    std::vector<platform::Vector2> circleCorners;
};

}  // namespace varnhold
