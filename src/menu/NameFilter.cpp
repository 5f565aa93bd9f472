#include "menu/NameFilter.h"

#include <optional>

#include "platform/ui/Utf8Text.h"

namespace varnhold {

namespace {

// The code point that starts at `text[at]`, advancing `at`; nothing for a broken sequence (then `at` moves
// past its first byte only).
std::optional<char32_t> Decode(std::string_view text, size_t& at) {
    size_t length = 1;
    const long point = platform::Utf8Text::Decode(text.substr(at), length);
    at += length;
    if (point < 0) return std::nullopt;
    return static_cast<char32_t>(point);
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool NameFilter::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

// Control characters, line and paragraph separators, zero-width and direction marks (they can reorder or
// hide what is shown), the byte-order mark, and the brackets the texts read as rich-text tags.
bool NameFilter::Dropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || c == U'<' ||
           c == U'>';
}

std::string NameFilter::Clean(std::string_view raw, size_t maxCharacters) {
    std::string out;
    size_t characters = 0;
    bool pendingSpace = false;
    for (size_t at = 0; at < raw.size() && characters < maxCharacters;) {
        const std::optional<char32_t> c = Decode(raw, at);
        if (!c || (Dropped(*c) && *c != U'\t' && *c != U'\n')) continue;
        if (IsSpace(*c) || *c == U'\n') {
            pendingSpace = characters > 0;
            continue;
        }
        if (pendingSpace) {
            if (characters + 2 > maxCharacters) break;  // no trailing space at the limit
            out += ' ';
            ++characters;
        }
        pendingSpace = false;
        Encode(*c, out);
        ++characters;
    }
    return out;
}

}  // namespace varnhold
