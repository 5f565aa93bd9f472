#pragma once
// Laid-out texts by their content, size and wrap width, with a texture per piece, kept while they are
// drawn, so an unchanged text is never parsed, laid out or rendered again; without a usable font it
// renders nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/window/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace varnhold {

class TextCache {
public:
    // A piece of a line: white text (tinted when drawn) in its own colour or the text's.
    struct Piece {
        SDL_Texture* texture = nullptr;
        float x = 0;  // from its line's start
        float y = 0;  // from the block's top
        float width = 0;
        float height = 0;
        size_t line = 0;
        std::optional<DrawColor> color;
    };
    struct Block {
        std::vector<Piece> pieces;
        std::vector<float> lineWidths;
        float width = 0;
        float height = 0;
        uint64_t lastFrame = 0;
    };

    // Entries not drawn for this many frames are let go.
    static constexpr uint64_t kKeepFrames = 120;

    // An empty path or a font that does not open leaves the cache without a font; `problem` says why.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::string& problem);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return font != nullptr; }
    // The text laid out in its box (wrapped at the box's width when it asks to be); null without a font or
    // when nothing of it can be rendered.
    const Block* Get(const DrawText& text);
    // Ends a frame and drops the entries that were not used for a while.
    void EndFrame();
    size_t size() const { return entries.size(); }
    // Textures made since the cache was built.
    uint64_t rendered() const { return renderedCount; }

private:
    Block Make(const DrawText& text);
    bool SetSize(int pixelSize);
    float Measure(std::string_view text, int pixelSize);
    static void Release(Block& block);

    SDL_Renderer* renderer;
    TTF_Font* font = nullptr;
    int fontSize = 0;
    std::unordered_map<std::string, Block> entries;
    std::string key;      // reused for lookups
    std::string scratch;  // a piece's text with its terminating zero
    uint64_t frame = 1;
    uint64_t renderedCount = 0;
};

}  // namespace varnhold
