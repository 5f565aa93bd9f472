#pragma once
// Textures of rendered texts by size and content, kept while they are drawn, so unchanged text never
// makes a texture again; without a usable font it renders nothing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace varnhold {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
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
    // White text (tinted when drawn); null without a font or when the text cannot be rendered.
    const Entry* Get(std::string_view text, int pixelSize);
    // Ends a frame and drops the entries that were not used for a while.
    void EndFrame();
    size_t size() const { return entries.size(); }
    // Textures made since the cache was built.
    uint64_t rendered() const { return renderedCount; }

private:
    SDL_Renderer* renderer;
    TTF_Font* font = nullptr;
    int fontSize = 0;
    std::unordered_map<std::string, Entry> entries;
    std::string key;  // reused for lookups
    uint64_t frame = 1;
    uint64_t renderedCount = 0;
};

}  // namespace varnhold
