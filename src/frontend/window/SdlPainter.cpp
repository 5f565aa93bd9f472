#include "frontend/window/SdlPainter.h"

#include <algorithm>

#include "frontend/window/TextCache.h"

namespace varnhold {

using platform::TextAnchor;

namespace {

// 0 left/upper, 1 centre/middle, 2 right/lower.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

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
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       list.indices().data() + command.first, static_cast<int>(command.count));
}

void SdlPainter::PaintText(const DrawText& text) {
    if (!texts) return;
    const TextCache::Entry* entry = texts->Get(text.text, text.pixelSize);
    if (!entry) return;
    const float w = static_cast<float>(entry->width);
    const float h = static_cast<float>(entry->height);
    const SDL_FRect at{Place(text.min.x, text.size.x, w, Column(text.alignment)),
                       Place(text.min.y, text.size.y, h, Row(text.alignment)), w, h};
    if (text.shadow) {
        const float offset = std::max(1.0f, static_cast<float>(text.pixelSize) / 16.0f);
        const SDL_FRect behind{at.x + offset, at.y + offset, w, h};
        SDL_SetTextureColorMod(entry->texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(entry->texture, static_cast<uint8_t>(text.color.a * 3 / 5));
        SDL_RenderCopyF(renderer, entry->texture, nullptr, &behind);
    }
    SDL_SetTextureColorMod(entry->texture, text.color.r, text.color.g, text.color.b);
    SDL_SetTextureAlphaMod(entry->texture, text.color.a);
    SDL_RenderCopyF(renderer, entry->texture, nullptr, &at);
}

}  // namespace varnhold
