/*
 * Checks RichText against tagged strings. Parse cuts a string into runs, each holding its text, an
 * optional colour and an optional size; an empty option means that no open tag sets it. Plain
 * returns the text alone. Both follow one rule: a tag that cannot be read stays in the result
 * letter for letter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace varnhold::platform {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGold = *Color::FromHex("#F2B33DFF");
// Hex 80 is 128, so the alpha is written as 128/255 to match what "#0000FF80" parses to.
const Color kHalfBlue{0, 0, 1, 128.0f / 255.0f};

TEST(RichText, ReadsTagsIntoRunsAndShowsWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<RichTextRun> runs;
    };
    // A closing tag ends only its own kind: in "crossed closings" the colour closes while size 9
    // is open, so x is red at 9 and y keeps 9 without a colour. A refused opening tag opens
    // nothing, so its closing tag stays as text too, in the same run.
    const Case cases[] = {
        {"plain", "Mana: 10", {{"Mana: 10", {}, {}}}},
        {"named colour", "a <color=red>b</color> c", {{"a ", {}, {}}, {"b", kRed, {}}, {" c", {}, {}}}},
        {"six digits", "<color=#F2B33D>Terms</color>", {{"Terms", kGold, {}}}},
        {"eight digits", "<color=#0000FF80>x</color>", {{"x", kHalfBlue, {}}}},
        {"quoted", "<color=\"red\">x</color>", {{"x", kRed, {}}}},
        {"size", "<size=20>small</size> big", {{"small", {}, 20}, {" big", {}, {}}}},
        {"nested",
         "<size=50>A<color=red>B</color>C</size>D",
         {{"A", {}, 50}, {"B", kRed, 50}, {"C", {}, 50}, {"D", {}, {}}}},
        {"crossed closings", "<color=red><size=9>x</color>y</size>", {{"x", kRed, 9}, {"y", {}, 9}}},
        {"unclosed lasts to the end", "<color=red>to the end", {{"to the end", kRed, {}}}},
        {"unknown colour", "<color=reddish>x</color>", {{"<color=reddish>x</color>", {}, {}}}},
        {"bad hex", "<color=#12345>x", {{"<color=#12345>x", {}, {}}}},
        {"bad size",
         "<size=0>a<size=big>b<size=-3>c<size=9999>d",
         {{"<size=0>a<size=big>b<size=-3>c<size=9999>d", {}, {}}}},
        {"closing with nothing open", "a</color>b</size>", {{"a</color>b</size>", {}, {}}}},
        {"no closing bracket", "a <color=red", {{"a <color=red", {}, {}}}},
        {"lone brackets", "1 < 2 > 0 <<color=red>x", {{"1 < 2 > 0 <", {}, {}}, {"x", kRed, {}}}},
        {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", {}, {}}}},
        {"only tags", "<color=red></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.name;
}

TEST(RichText, PlainTextLeavesTheTagsOut) {
    EXPECT_EQ(RichText::Plain("By tapping <color=#F2B33DFF>Accept</color> you agree"),
              "By tapping Accept you agree");
    // Without its closing bracket this is plain text, so nothing is cut.
    EXPECT_EQ(RichText::Plain("<size=3"), "<size=3");
}

}  // namespace
}  // namespace varnhold::platform
