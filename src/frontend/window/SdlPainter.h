#pragma once
// Draws a frame's draw list with an SDL renderer: shapes in batches of triangles, texts from the cache.
#include <SDL.h>

#include <vector>

#include "frontend/window/DrawList.h"

namespace varnhold {

class TextCache;

class SdlPainter {
public:
    // Without a text cache texts are skipped.
    SdlPainter(SDL_Renderer* renderer, TextCache* texts) : renderer(renderer), texts(texts) {}

    void Paint(const DrawList& list);

private:
    void PaintTriangles(const DrawList& list, const DrawCommand& command);
    void PaintText(const DrawText& text);

    SDL_Renderer* renderer;
    TextCache* texts;
    std::vector<SDL_Vertex> vertices;
};

}  // namespace varnhold
