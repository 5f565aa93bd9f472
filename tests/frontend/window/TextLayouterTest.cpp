#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/window/TextLayouter.h"

namespace varnhold {
namespace {

// A font whose characters are each half their pixel size wide (counted in UTF-8 characters), whose
// ascent is 0.8 and line skip 1.2 of its size.
TextLayouter Monospace() {
    return TextLayouter(
        [](std::string_view text, int pixels) {
            float characters = 0;
            for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
            return characters * pixels * 0.5f;
        },
        [](int pixels) {
            return TextLayouter::FontMetrics{pixels * 0.8f, pixels * 1.2f};
        });
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> lines(block.lineWidths.size());
    for (const TextPiece& piece : block.pieces) lines[piece.line] += piece.text;
    return lines;
}

TEST(TextLayouter, WrapsBeforeAWordThatWouldPassTheWidth) {
    const auto runs = platform::RichText::Parse("Players of your level are matched first");
    const TextBlock block = Monospace().Lay(runs, 10, 1.0f, 60.0f);  // 12 characters a line
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"Players of", "your level", "are matched", "first"}));
    EXPECT_FLOAT_EQ(block.lineWidths[0], 50.0f);  // no trailing space
    EXPECT_FLOAT_EQ(block.width, 55.0f);
    EXPECT_FLOAT_EQ(block.height, 4 * 12.0f);
    for (const TextPiece& piece : block.pieces) EXPECT_LE(piece.x + piece.width, 60.0f);
}

TEST(TextLayouter, BreaksAWordLongerThanALineBetweenCharacters) {
    const auto runs = platform::RichText::Parse("Übermäßiglangername ok");
    const TextBlock block = Monospace().Lay(runs, 10, 1.0f, 40.0f);  // 8 characters a line
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"Übermäßi", "glangern", "ame ok"}));
}

TEST(TextLayouter, WithoutAWidthOnlyLineBreaksBreak) {
    const auto runs = platform::RichText::Parse("first line\nsecond, longer line");
    const TextBlock block = Monospace().Lay(runs, 10, 1.0f, 0.0f);
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"first line", "second, longer line"}));
}

TEST(TextLayouter, RunsKeepTheirColourAndSizeOnOneBaseline) {
    const auto runs =
        platform::RichText::Parse("Read the <color=#F2B33DFF><size=40>Terms</size></color> now");
    const TextBlock block = Monospace().Lay(runs, 10, 0.5f, 0.0f);  // <size=40> is 20 pixels here
    ASSERT_EQ(block.pieces.size(), 3u);
    const TextPiece& terms = block.pieces[1];
    EXPECT_EQ(terms.text, "Terms");
    EXPECT_EQ(terms.pixelSize, 20);
    ASSERT_TRUE(terms.color.has_value());
    EXPECT_FLOAT_EQ(terms.x, 45.0f);  // after "Read the " at 5 pixels a character
    EXPECT_FLOAT_EQ(terms.y, 0.0f);   // the tallest piece sets the baseline
    EXPECT_FLOAT_EQ(block.pieces[0].y, 16.0f - 8.0f);
    EXPECT_FLOAT_EQ(block.pieces[2].x, 45.0f + 50.0f);
    EXPECT_FLOAT_EQ(block.height, 24.0f);
}

}  // namespace
}  // namespace varnhold
