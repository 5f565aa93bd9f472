#pragma once
// Lays out a text's rich-text runs in lines: words in the run's size and colour, broken at line breaks
// and, when a width is given, before a word that would pass it (a word wider than the whole width is
// broken between characters). Fonts are reached through two functions, so that the layout can be
// checked without one.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/RichText.h"

namespace varnhold {

// One stretch of a line in one size and colour, placed from the block's top-left (x from its line's start).
struct TextPiece {
    std::string text;
    int pixelSize = 0;
    std::optional<platform::Color> color;  // none: the text's own colour
    float x = 0;
    float y = 0;
    float width = 0;
    size_t line = 0;
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    std::vector<float> lineWidths;
    float width = 0;
    float height = 0;
};

class TextLayouter {
public:
    struct FontMetrics {
        float ascent = 0;
        float lineSkip = 0;
    };
    using Measure = std::function<float(std::string_view text, int pixelSize)>;
    using Metrics = std::function<FontMetrics(int pixelSize)>;

    TextLayouter(Measure measure, Metrics metrics)
        : measure(std::move(measure)), metrics(std::move(metrics)) {}

    // `pixelSize` for runs without a size; a run's <size=N> becomes N * `sizeScale` pixels. A width of 0
    // or less breaks only at line breaks.
    TextBlock Lay(std::span<const platform::RichTextRun> runs, int pixelSize, float sizeScale,
                  float wrapWidth) const;

private:
    struct Line;
    void AddWord(std::string_view word, const platform::RichTextRun& run, int pixels, float wrapWidth,
                 TextBlock& block, Line& line) const;
    void Place(std::string_view text, const platform::RichTextRun& run, int pixels, TextBlock& block,
               Line& line) const;
    void EndLine(TextBlock& block, Line& line, int basePixels) const;

    Measure measure;
    Metrics metrics;
};

}  // namespace varnhold
