#pragma once
// Draws a frame's draw list with an SDL renderer: shapes in batches of triangles, texts from the cache.
#include <SDL.h>

#include <vector>

#include "frontend/window/DrawList.h"
#include "frontend/window/TextCache.h"

namespace varnhold {

class SdlPainter {
public:
    // Without a text cache texts are skipped.
    SdlPainter(SDL_Renderer* renderer, TextCache* texts) : renderer(renderer), texts(texts) {}

    void Paint(const DrawList& list);

private:
    void PaintTriangles(const DrawList& list, const DrawCommand& command);
    // Inside the text's clip, when it has one.
    void PaintText(const DrawText& text);
    void PaintPieces(const DrawText& text, const TextCache::Block& block);

    SDL_Renderer* renderer;
    TextCache* texts;
    std::vector<SDL_Vertex> vertices;
};

}  // namespace varnhold
