#pragma once
// The rich-text tags of texts, read once into runs: <color=#RRGGBBAA>, <color=#RRGGBB>, <color=red> (named
// colours), <size=N> and their closing tags, nested. A tag that cannot be read, or a closing tag with
// nothing to close, stays in the text as it was written; a tag left open lasts to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace varnhold::platform {

struct RichTextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    std::optional<int> size;     // none: the text's own font size
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // Sizes above this are not read as tags.
    static constexpr int kLargestSize = 500;

    // Adjacent text of the same colour and size is one run; empty runs are left out.
    static std::vector<RichTextRun> Parse(std::string_view text);
    // The text the runs show, without the tags.
    static std::string Plain(std::string_view text);
    // A colour value of a tag: "#RRGGBB", "#RRGGBBAA" or a name ("red", "orange" ...), quoted or not.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace varnhold::platform
