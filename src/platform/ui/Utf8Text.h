#pragma once
// UTF-8 text as characters: cleaning text from outside (typed, stored) and cutting it by characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace varnhold::platform {

class Utf8Text {
public:
    // Only well-formed characters that are not control characters (U+0000-U+001F, U+007F-U+009F):
    // broken, overlong or surrogate sequences and control characters are left out.
    static std::string Clean(std::string_view text);
    // Characters, counting each byte of a broken sequence as one.
    static size_t CountCharacters(std::string_view text);
    // The first `count` characters.
    static std::string_view FirstCharacters(std::string_view text, size_t count);
    // The length in bytes of the character that starts `text` (1 for a stray byte; 0 for empty text).
    static size_t FirstCharacterLength(std::string_view text);
    // The text without its last character.
    static std::string_view WithoutLastCharacter(std::string_view text);
    // The code point of a well-formed sequence at the start of `text`, its length in `length`; -1 when
    // broken (malformed, overlong or a surrogate), then `length` is 1.
    static long Decode(std::string_view text, size_t& length);
};

}  // namespace varnhold::platform
