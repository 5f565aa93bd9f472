#include "util/StringExtensions.h"

#include <cstddef>

namespace varnhold::StringExtensions {

namespace {

// Length of the sequence a lead byte announces, or 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the character at `at`; 1 when the bytes there are not a complete sequence.
size_t CharacterLength(std::string_view word, size_t at) {
    const size_t length = SequenceLength(static_cast<unsigned char>(word[at]));
    if (length <= 1 || at + length > word.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(word[at + i]))) return 1;
    return length;
}

}  // namespace

std::vector<std::string> SplitWordToList(std::string_view word) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < word.size();) {
        const size_t length = CharacterLength(word, at);
        characters.emplace_back(word.substr(at, length));
        at += length;
    }
    return characters;
}

}  // namespace varnhold::StringExtensions
