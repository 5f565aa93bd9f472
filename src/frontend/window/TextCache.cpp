#include "frontend/window/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace varnhold {

namespace {
constexpr int kOpenSize = 24;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::string& problem)
    : renderer(renderer) {
    if (fontFile.empty()) {
        problem = "no font found (DejaVuSans.ttf from fonts-dejavu-core); texts are not drawn";
        return;
    }
    if (!TTF_WasInit()) {
        problem = "the font library did not start; texts are not drawn";
        return;
    }
    font = TTF_OpenFont(fontFile.c_str(), kOpenSize);
    if (!font) {
        problem =
            "cannot open the font " + fontFile.string() + " (" + TTF_GetError() + "); texts are not drawn";
        return;
    }
    fontSize = kOpenSize;
}

TextCache::~TextCache() {
    for (auto& [text, entry] : entries) SDL_DestroyTexture(entry.texture);
    if (font) TTF_CloseFont(font);
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize) {
    if (!font || text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    key.clear();
    key.append(std::to_string(pixelSize)).push_back('\x1f');
    key.append(text);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastFrame = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    if (fontSize != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) fontSize = pixelSize;
    Entry entry;
    entry.lastFrame = frame;
    // Only line breaks wrap; a text wider than its box overflows as it would on the device.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.c_str() + key.size() - text.size(),
                                                              SDL_Color{255, 255, 255, 255}, 0)) {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        ++renderedCount;
    }
    // A text that cannot be rendered is remembered as such, so it is not tried every frame.
    auto placed = entries.emplace(key, entry).first;
    return placed->second.texture ? &placed->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    if (frame % 30 != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace varnhold
