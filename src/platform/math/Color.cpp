/*
 * Converts colours to and from hex text and blends them. ToHex writes all four channels through
 * ToByte; FromHex checks the shape, then reads each pair through ReadByte, where -1 stands for a
 * bad digit and ends in nullopt.
 */
#include "platform/math/Color.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace varnhold::platform {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// NaN counts as 0 so a broken value still prints as a valid colour.
int ToByte(float channel) {
    if (std::isnan(channel)) return 0;
    // Clamping first keeps the byte in 0..255; 0.5 gives 127.5, which the default rounding mode
    // takes to the even 128, printed as 80.
    return static_cast<int>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the byte at text[pos], text[pos + 1]; -1 when either is no hex digit.
int ReadByte(std::string_view text, size_t pos) {
    // The caller must make sure that pos + 1 is inside the text; FromHex does so by its length
    // check.
    const int hi = HexValue(text[pos]);
    const int lo = HexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::string Color::ToHex() const {
    std::string text = "#";
    for (float channel : {r, g, b, a}) {
        const int byte = ToByte(channel);
        text += kHexDigits[byte / 16];
        text += kHexDigits[byte % 16];
    }
    return text;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so "#FF8000" with its 3 pairs comes out opaque; 9 characters give 4
    // pairs and overwrite it.
    int bytes[4] = {0, 0, 0, 255};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = ReadByte(text, 1 + 2 * i);
        if (bytes[i] < 0) return std::nullopt;
    }
    return Color(static_cast<float>(bytes[0]) / 255.0f, static_cast<float>(bytes[1]) / 255.0f,
                 static_cast<float>(bytes[2]) / 255.0f, static_cast<float>(bytes[3]) / 255.0f);
}

}  // namespace varnhold::platform
