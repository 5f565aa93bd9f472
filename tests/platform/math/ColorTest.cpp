/*
 * Checks colour arithmetic and the conversion between float channels and "#RRGGBBAA" text. The
 * round trips start from text as well as from floats, since rounding to a byte must not drift when
 * repeated.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math/Color.h"

namespace varnhold::platform {
namespace {

TEST(ColorTest, ToHexClampsAndRoundsEachChannel) {
    EXPECT_EQ(Color::white().ToHex(), "#FFFFFFFF");
    EXPECT_EQ(Color::clear().ToHex(), "#00000000");
    // 2 is clamped to 1 and -1 to 0; 0.5 * 255 = 127.5 rounds up to 128, hex 80, and 0.2 * 255 =
    // 51 is hex 33.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 0.2f).ToHex(), "#FF008033");
    // NaN fails ordinary comparisons, so a plain clamp could let it through; it has to come out as
    // 00.
    EXPECT_EQ(Color(std::nanf(""), 1, 1, 1).ToHex(), "#00FFFFFF");
}

TEST(ColorTest, EveryByteSurvivesTheRoundTrip) {
    // For v = 1 the text is "#01FE070D". The factors 7 and 13 are odd, so their products modulo
    // 256 reach all byte values.
    for (int v = 0; v < 256; ++v) {
        // Each channel takes every byte value once, in a different order.
        const std::string hex =
            fmt::format("#{:02X}{:02X}{:02X}{:02X}", v, 255 - v, v * 7 % 256, v * 13 % 256);
        SCOPED_TRACE(hex);
        const auto colour = Color::FromHex(hex);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(colour->ToHex(), hex);
    }
}

TEST(ColorTest, FromHexReadsBothLengthsInAnyCase) {
    // Six digits leave the alpha out, which then counts as opaque.
    EXPECT_EQ(Color::FromHex("#ff0000"), Color::red());
    EXPECT_EQ(Color::FromHex("#00FF00ff"), Color::green());
    EXPECT_EQ(Color::FromHex("#0000Ff80")->ToHex(), "#0000FF80");
    // A written colour reads back to the same text.
    const Color odd{0.123f, 0.456f, 0.789f, 0.333f};
    EXPECT_EQ(Color::FromHex(odd.ToHex())->ToHex(), odd.ToHex());
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    // Besides wrong lengths, this includes a sign and spaces, which lenient number parsers accept.
    for (const char* text : {"", "#", "FF0000", "FF0000FF", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000",
                             "#FF 000", "#-F0000", "##FF0000", " #FF0000", "#FF0000 "}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorTest, ArithmeticAndLerp) {
    // Arithmetic does not clamp: blue becomes 2 here, and the alphas below add up to 2. Lerp does
    // limit its factor, so 3 gives the end colour.
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 1) * 2.0f, Color(1, 0.5f, 2, 2));
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
}

}  // namespace
}  // namespace varnhold::platform
