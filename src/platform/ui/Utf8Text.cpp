/*
 * Walks UTF-8 text one character at a time, with Decode as the single judge of what is well
 * formed. The other functions advance by the length it reports, which is at least 1 even for a
 * broken sequence, so their loops always end and a cut never splits a well-formed character.
 */
#include "platform/ui/Utf8Text.h"

namespace varnhold::platform {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsControl(long point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }
}  // namespace

// The text must not be empty, since its first byte is read unchecked. For the bytes C3 A9 the lead
// gives 3 and the second byte 0x29, so the point is 3 * 64 + 0x29 = 0xE9 and the length 2.
long Utf8Text::Decode(std::string_view text, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    length = 1;
    if (lead < 0x80) return lead;
    size_t extra = 0;
    long point = 0;
    long smallest = 0;  // below this the sequence is overlong
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
        return -1;
    }
    if (text.size() <= extra) return -1;
    for (size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(next)) return -1;
        point = (point << 6) | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // The bytes C0 80 would decode to 0, below the smallest two-byte point 0x80, and are refused
    // as overlong.
    if (point < smallest || surrogate || point > 0x10FFFF) return -1;
    length = extra + 1;
    return point;
}

std::string Utf8Text::Clean(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        size_t length = 1;
        const long point = Decode(text, length);
        if (point >= 0 && !IsControl(point)) clean.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return clean;
}

size_t Utf8Text::FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    size_t length = 1;
    return Decode(text, length) >= 0 ? length : 1;
}

size_t Utf8Text::CountCharacters(std::string_view text) {
    size_t count = 0;
    for (; !text.empty(); ++count) text.remove_prefix(FirstCharacterLength(text));
    return count;
}

std::string_view Utf8Text::FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t i = 0; i < count && end < text.size(); ++i) end += FirstCharacterLength(text.substr(end));
    return text.substr(0, end);
}

std::string_view Utf8Text::WithoutLastCharacter(std::string_view text) {
    size_t start = 0;
    // Walks from the front, because a character's start is known only by decoding up to it; start
    // trails one character behind next. Empty text stays empty.
    for (size_t next = 0; next < text.size(); next += FirstCharacterLength(text.substr(next))) start = next;
    return text.substr(0, start);
}

}  // namespace varnhold::platform
