/*
 * Fills lines greedily with the words of rich-text runs. Lay cuts each run into line breaks,
 * stretches of spaces and words; AddWord decides where a word goes or is split, Place appends text
 * to the open line, and EndLine trims that line and sets its vertical positions. The Line passed
 * between them marks which pieces of the block still belong to the open line, so EndLine resets it
 * for the next one.
 */
#include "frontend/window/TextLayouter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8Text.h"

namespace varnhold {

struct TextLayouter::Line {
    size_t index = 0;
    size_t firstPiece = 0;  // this line's pieces start here
    float x = 0;            // the width so far
    bool wrapped = false;   // began at a wrap: its leading spaces are left out
};

TextBlock TextLayouter::Lay(std::span<const platform::RichTextRun> runs, int pixelSize, float sizeScale,
                            float wrapWidth) const {
    TextBlock block;
    Line line;
    for (const platform::RichTextRun& run : runs) {
        const int pixels =
            run.size ? std::max(1, static_cast<int>(std::lround(*run.size * sizeScale))) : pixelSize;
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                EndLine(block, line, pixelSize);
                rest.remove_prefix(1);
                continue;
            }
            const bool spaces = rest.front() == ' ';
            // Both searches return npos when nothing ends the token, and min turns that into the
            // rest of the run.
            const size_t length =
                std::min(rest.size(), spaces ? rest.find_first_not_of(' ') : rest.find_first_of(" \n"));
            const std::string_view token = rest.substr(0, length);
            // Spaces after a real line break or at the text's start are kept as indentation.
            if (!spaces)
                AddWord(token, run, pixels, wrapWidth, block, line);
            else if (!(line.wrapped && line.x == 0))
                Place(token, run, pixels, block, line);
            rest.remove_prefix(length);
        }
    }
    // The last line has no break to end it; an empty text still gets one line of the base height.
    EndLine(block, line, pixelSize);
    return block;
}

void TextLayouter::AddWord(std::string_view word, const platform::RichTextRun& run, int pixels,
                           float wrapWidth, TextBlock& block, Line& line) const {
    const bool wraps = wrapWidth > 0;
    // A line that is still empty is not ended, so a word wider than the width leaves no blank line
    // before it.
    if (wraps && line.x > 0 && line.x + measure(word, pixels) > wrapWidth) {
        EndLine(block, line, pixels);
        line.wrapped = true;
    }
    // Wider than a whole line: as many characters as fit, then the rest on the next lines.
    while (wraps && measure(word, pixels) > wrapWidth - line.x) {
        // At least one character is taken, so each pass shortens the word. At 30 pixels a
        // character and a width of 100, seven characters split into 3, 3 and 1.
        size_t fits = platform::Utf8Text::FirstCharacterLength(word);
        for (size_t next = fits; next < word.size();
             next += platform::Utf8Text::FirstCharacterLength(word.substr(next))) {
            const size_t longer = next + platform::Utf8Text::FirstCharacterLength(word.substr(next));
            if (line.x + measure(word.substr(0, longer), pixels) > wrapWidth) break;
            fits = longer;
        }
        // What is left is a single character wider than the line; it is placed below and passes
        // the edge.
        if (fits >= word.size()) break;
        Place(word.substr(0, fits), run, pixels, block, line);
        word.remove_prefix(fits);
        EndLine(block, line, pixels);
        line.wrapped = true;
    }
    Place(word, run, pixels, block, line);
}

void TextLayouter::Place(std::string_view text, const platform::RichTextRun& run, int pixels,
                         TextBlock& block, Line& line) const {
    if (text.empty()) return;
    // Text joins a piece of the open line only, so no piece spans two lines.
    const bool joins = block.pieces.size() > line.firstPiece && block.pieces.back().pixelSize == pixels &&
                       block.pieces.back().color == run.color;
    if (!joins) block.pieces.push_back({std::string(), pixels, run.color, line.x, 0, 0, line.index});
    TextPiece& piece = block.pieces.back();
    piece.text.append(text);
    // The joined text is measured anew, as kerning can make it differ from the sum of its parts.
    piece.width = measure(piece.text, pixels);
    line.x = piece.x + piece.width;
}

void TextLayouter::EndLine(TextBlock& block, Line& line, int basePixels) const {
    // Trailing spaces take no room at the end of a line.
    while (block.pieces.size() > line.firstPiece) {
        TextPiece& last = block.pieces.back();
        const size_t kept = last.text.find_last_not_of(' ');
        // Spaces in another size or colour form their own piece, so the one before may end in
        // spaces too.
        if (kept == std::string::npos) {
            block.pieces.pop_back();
            continue;
        }
        if (kept + 1 < last.text.size()) {
            last.text.resize(kept + 1);
            last.width = measure(last.text, last.pixelSize);
        }
        break;
    }
    FontMetrics tallest = metrics(basePixels);
    // The base size counts just for a line without pieces; otherwise its tallest piece decides,
    // even if smaller.
    if (block.pieces.size() > line.firstPiece) tallest = {};
    for (size_t i = line.firstPiece; i < block.pieces.size(); ++i) {
        const FontMetrics m = metrics(block.pieces[i].pixelSize);
        tallest.ascent = std::max(tallest.ascent, m.ascent);
        tallest.lineSkip = std::max(tallest.lineSkip, m.lineSkip);
    }
    float width = 0;
    for (size_t i = line.firstPiece; i < block.pieces.size(); ++i) {
        TextPiece& piece = block.pieces[i];
        // Ascents of 20 and 12 put the smaller piece 8 pixels lower.
        piece.y = block.height + tallest.ascent - metrics(piece.pixelSize).ascent;  // on one baseline
        width = piece.x + piece.width;
    }
    block.lineWidths.push_back(width);
    block.width = std::max(block.width, width);
    block.height += tallest.lineSkip;
    // This clears `wrapped`, so AddWord sets it after the call.
    line = {line.index + 1, block.pieces.size(), 0, false};
}

}  // namespace varnhold
