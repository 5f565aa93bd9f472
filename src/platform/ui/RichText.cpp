/*
 * Splits tagged text into runs in one pass from left to right. A reader used for a single call
 * keeps one stack of open colours and one of open sizes; an accepted tag first flushes the text
 * before it under the old look and then changes a stack, while a rejected tag simply stays among
 * the ordinary characters. Plain joins the runs of the same parse, so both agree on what counts as
 * a tag.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace varnhold::platform {

namespace {

// Names are compared exactly, so "Red" finds nothing. An added name needs the array's size raised
// with it.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNamedColors{{
    {"aqua", {0.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 160 / 255.0f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 128 / 255.0f, 0.0f}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f}},
    {"lime", {0.0f, 1.0f, 0.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f}},
    {"maroon", {128 / 255.0f, 0.0f, 0.0f}},
    {"navy", {0.0f, 0.0f, 128 / 255.0f}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0.0f}},
    {"orange", {1.0f, 165 / 255.0f, 0.0f}},
    {"purple", {128 / 255.0f, 0.0f, 128 / 255.0f}},
    {"red", {1.0f, 0.0f, 0.0f}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f}},
    {"teal", {0.0f, 128 / 255.0f, 128 / 255.0f}},
    {"white", {1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f}},
}};

// Strips one matching pair only: "'red'" becomes "red", but a value with different quotes at its
// ends is kept whole. The length check stops a lone quote from counting as both ends.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> ParseSize(std::string_view value) {
    value = Unquoted(value);
    int size = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12px"
    // reads 12 but is refused. A number too big for an int comes back as a fault.
    if (fault != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (size < 1 || size > RichText::kLargestSize) return std::nullopt;
    return size;
}

// The state while reading: open tags of each kind, innermost last, and the runs so far.
class Reader {
public:
    std::vector<RichTextRun> Read(std::string_view text) {
        size_t plainFrom = 0;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
            if (end != std::string_view::npos &&
                Apply(text.substr(at + 1, end - at - 1), text, plainFrom, at)) {
                at = plainFrom = end + 1;
                continue;
            }
            // After a rejected tag only the '<' is stepped over, so a tag starting inside it is
            // still found: in "<<size=20>" the first '<' stays as text and the second opens the
            // size.
            ++at;
        }
        Append(text.substr(plainFrom));
        return std::move(runs);
    }

private:
    // Applies a tag's body ("color=red", "/size"); false when it is not a tag this reader can apply.
    bool Apply(std::string_view body, std::string_view text, size_t plainFrom, size_t tagAt) {
        const size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : body.substr(equals + 1);
        const std::optional<Color> color = name == "color" ? RichText::ParseColor(value) : std::nullopt;
        const std::optional<int> size = name == "size" ? ParseSize(value) : std::nullopt;
        // Each kind closes on its own stack, so tags may cross: in
        // "<color=red><size=20>a</color>b" the "b" loses the red and keeps size 20.
        const bool closesColor = body == "/color" && !colors.empty();
        const bool closesSize = body == "/size" && !sizes.empty();
        if (!color && !size && !closesColor && !closesSize) return false;
        // The text before the tag must be flushed while the stacks still hold its look; after the
        // change below it would take the new one.
        Append(text.substr(plainFrom, tagAt - plainFrom));
        if (color) colors.push_back(*color);
        if (size) sizes.push_back(*size);
        if (closesColor) colors.pop_back();
        if (closesSize) sizes.pop_back();
        return true;
    }

    void Append(std::string_view piece) {
        if (piece.empty()) return;
        std::optional<Color> color = colors.empty() ? std::nullopt : std::optional(colors.back());
        std::optional<int> size = sizes.empty() ? std::nullopt : std::optional(sizes.back());
        // Tags that enclose nothing leave no seam: "a<size=20></size>b" appends "b" to the run of
        // "a".
        if (!runs.empty() && runs.back().color == color && runs.back().size == size) {
            runs.back().text.append(piece);
            return;
        }
        runs.push_back({std::string(piece), color, size});
    }

    std::vector<Color> colors;
    std::vector<int> sizes;
    std::vector<RichTextRun> runs;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (value.starts_with('#')) return Color::FromHex(value);
    for (const auto& [name, color] : kNamedColors)
        if (name == value) return color;
    return std::nullopt;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) { return Reader().Read(text); }

std::string RichText::Plain(std::string_view text) {
    std::string plain;
    for (const RichTextRun& run : Parse(text)) plain += run.text;
    return plain;
}

}  // namespace varnhold::platform
