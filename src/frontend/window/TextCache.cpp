/*
 * Turns a text into a block of SDL textures and keeps it under a key built from its sizes, wrap
 * width, markup flag and content. On a miss, Get has Make parse, lay out and render the text, with
 * the layouter calling back into Measure and SetSize; all of them share one font and its current
 * size. Text colour and alignment stay out of the key because they are applied at drawing time.
 * EndFrame has to run once per frame, since its counter is what ages the entries.
 */
#include "frontend/window/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "frontend/window/TextLayouter.h"
#include "platform/ui/RichText.h"

namespace varnhold {

namespace {
constexpr int kOpenSize = 24;
constexpr int kMaxPixelSize = 512;

int Clamped(int pixelSize) { return std::clamp(pixelSize, 1, kMaxPixelSize); }
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::string& problem)
    : renderer(renderer) {
    if (fontFile.empty()) {
        problem = "no font found (DejaVuSans.ttf from fonts-dejavu-core); texts are not drawn";
        return;
    }
    // The caller has to start SDL_ttf before making the cache; it is just checked here.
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
    // The renderer must outlive the cache, because SDL destroys a renderer's textures along with
    // it.
    for (auto& [text, block] : entries) Release(block);
    if (font) TTF_CloseFont(font);
}

void TextCache::Release(Block& block) {
    for (Piece& piece : block.pieces) SDL_DestroyTexture(piece.texture);
    block.pieces.clear();
}

const TextCache::Block* TextCache::Get(const DrawText& text) {
    if (!font || text.text.empty() || text.pixelSize <= 0) return nullptr;
    // Zero means no wrapping, so a wrapped text gets at least 1 to keep its key distinct.
    const int wrap = text.wrap ? std::max(1, static_cast<int>(text.size.x)) : 0;
    key.clear();
    key.append(std::to_string(text.pixelSize)).push_back('\x1f');
    // Scales that round to the same thousandth share an entry: 1.2501 and 1.2503 both give 1250.
    key.append(std::to_string(std::lround(text.sizeScale * 1000.0f))).push_back('\x1f');
    key.append(std::to_string(wrap)).push_back(text.rich ? 'r' : 'p');
    key.append(text.text);
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(key, Make(text)).first;
    // A hit is stamped as well as a new entry, which keeps it through EndFrame's sweep.
    it->second.lastFrame = frame;
    // A text that cannot be rendered is remembered as such, so it is not tried every frame.
    return it->second.pieces.empty() ? nullptr : &it->second;
}

TextCache::Block TextCache::Make(const DrawText& text) {
    const std::vector<platform::RichTextRun> runs =
        text.rich ? platform::RichText::Parse(text.text)
                  : std::vector<platform::RichTextRun>{{text.text, std::nullopt, std::nullopt}};
    const TextLayouter layouter([this](std::string_view piece, int pixels) { return Measure(piece, pixels); },
                                [this](int pixels) {
                                    SetSize(pixels);
                                    return TextLayouter::FontMetrics{
                                        static_cast<float>(TTF_FontAscent(font)),
                                        static_cast<float>(TTF_FontLineSkip(font))};
                                });
    const TextBlock laid =
        layouter.Lay(runs, Clamped(text.pixelSize), text.sizeScale, text.wrap ? text.size.x : 0);
    Block block;
    block.lineWidths = laid.lineWidths;
    block.width = laid.width;
    block.height = laid.height;
    for (const TextPiece& piece : laid.pieces) {
        // Measuring leaves the font at whichever size was asked for last, so each piece sets its
        // own again.
        if (!SetSize(piece.pixelSize)) continue;
        scratch.assign(piece.text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) continue;
        Piece made{SDL_CreateTextureFromSurface(renderer, surface),
                   piece.x,
                   piece.y,
                   static_cast<float>(surface->w),
                   static_cast<float>(surface->h),
                   piece.line,
                   std::nullopt};
        SDL_FreeSurface(surface);
        if (!made.texture) continue;
        if (piece.color) made.color = DrawColor::From(*piece.color);
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        ++renderedCount;
        block.pieces.push_back(made);
    }
    return block;
}

bool TextCache::SetSize(int pixelSize) {
    pixelSize = Clamped(pixelSize);
    // Skips the call when the size already matches, as SDL_ttf flushes its glyphs on a change. On
    // failure fontSize keeps the old value and the result is false.
    if (fontSize != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) fontSize = pixelSize;
    return fontSize == pixelSize;
}

float TextCache::Measure(std::string_view text, int pixelSize) {
    int width = 0;
    SetSize(pixelSize);
    scratch.assign(text);
    if (TTF_SizeUTF8(font, scratch.c_str(), &width, nullptr) != 0) return 0;
    return static_cast<float>(width);
}

void TextCache::EndFrame() {
    ++frame;
    // The sweep runs on every 30th frame, so an unused entry goes 121 to 150 frames after its last
    // lookup.
    if (frame % 30 != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > kKeepFrames) {
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace varnhold
