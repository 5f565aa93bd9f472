/*
 * Replays a draw list as SDL calls in the order of its commands, so what comes later covers what
 * came before. The frame's vertices are converted once into SDL's layout, and the triangle batches
 * share that array through their indices. Texts come from the cache as white textures and get
 * their place, tint and shadow here. Blend mode, clip and texture tint stay set in SDL after a
 * call, so they are set or cleared around the draws that need them.
 */
#include "frontend/window/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/window/TextCache.h"

namespace varnhold {

using platform::TextAnchor;

namespace {

// 0 left/upper, 1 centre/middle, 2 right/lower.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// Both rely on the anchors being numbered row by row: value 5 is column 2, row 1, so right and
// middle.
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

// Content larger than its room is not held back: centred, 140 in a room of 100 begins 20 before
// `start`.
float Place(float start, float room, float size, int slot) {
    if (slot == 0) return start;
    if (slot == 2) return start + room - size;
    return start + (room - size) * 0.5f;
}

}  // namespace

void SdlPainter::Paint(const DrawList& list) {
    vertices.clear();
    for (const DrawVertex& v : list.vertices())
        vertices.push_back(
            {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Triangles)
            PaintTriangles(list, command);
        else
            PaintText(list.texts()[command.first]);
    }
}

void SdlPainter::PaintTriangles(const DrawList& list, const DrawCommand& command) {
    if (command.count == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, command.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // The indices count from the start of the whole vertex array, so each batch passes all of it
    // and only the index range differs.
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       list.indices().data() + command.first, static_cast<int>(command.count));
}

void SdlPainter::PaintText(const DrawText& text) {
    if (!texts) return;
    const TextCache::Block* block = texts->Get(text);
    if (!block) return;
    if (text.clipped) {
        // Rounded outwards so that no partly covered pixel is lost: 10.6 to 20.2 gives a start of
        // 10 and a width of 11.
        const SDL_Rect clip{static_cast<int>(std::floor(text.clip.min.x)),
                            static_cast<int>(std::floor(text.clip.min.y)),
                            static_cast<int>(std::ceil(text.clip.max.x - std::floor(text.clip.min.x))),
                            static_cast<int>(std::ceil(text.clip.max.y - std::floor(text.clip.min.y)))};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    PaintPieces(text, *block);
    // Without this the clip would also cut the commands that follow.
    if (text.clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlPainter::PaintPieces(const DrawText& text, const TextCache::Block& block) {
    const float top = Place(text.min.y, text.size.y, block.height, Row(text.alignment));
    // One pixel up to size 16, then growing with the text: size 48 gives 3.
    const float shadowOffset = std::max(1.0f, static_cast<float>(text.pixelSize) / 16.0f);
    for (const TextCache::Piece& piece : block.pieces) {
        const float lineWidth =
            piece.line < block.lineWidths.size() ? block.lineWidths[piece.line] : block.width;
        const SDL_FRect at{Place(text.min.x, text.size.x, lineWidth, Column(text.alignment)) + piece.x,
                           top + piece.y, piece.width, piece.height};
        // A piece's own colour still fades with the text: alpha 128 in a text of alpha 128 gives
        // 64.
        const DrawColor color = piece.color
                                    ? DrawColor{piece.color->r, piece.color->g, piece.color->b,
                                                static_cast<uint8_t>(piece.color->a * text.color.a / 255)}
                                    : text.color;
        if (text.shadow) {
            const SDL_FRect behind{at.x + shadowOffset, at.y + shadowOffset, at.w, at.h};
            SDL_SetTextureColorMod(piece.texture, 0, 0, 0);
            SDL_SetTextureAlphaMod(piece.texture, static_cast<uint8_t>(color.a * 3 / 5));
            SDL_RenderCopyF(renderer, piece.texture, nullptr, &behind);
        }
        SDL_SetTextureColorMod(piece.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(piece.texture, color.a);
        SDL_RenderCopyF(renderer, piece.texture, nullptr, &at);
    }
}

}  // namespace varnhold
