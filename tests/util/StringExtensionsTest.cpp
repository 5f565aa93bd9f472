/*
 * Runs SplitWordToList over a table of words, expecting one string per UTF-8 character and a
 * string of its own for each byte outside a complete sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringExtensions.h"

using varnhold::StringExtensions::SplitWordToList;
using Chars = std::vector<std::string>;

TEST(StringExtensions, SplitsWordIntoCharactersInOrder) {
    struct Case {
        std::string word;
        Chars expected;
    };
    // Some literals are split because a hex escape takes in every hex digit after it, so a
    // following 1 or b would join the escape.
    const Case cases[] = {
        {"", {}},
        {"Wave", {"W", "a", "v", "e"}},
        {"d\xC3\xA9j\xC3\xA0", {"d", "\xC3\xA9", "j", "\xC3\xA0"}},  // two-byte letters
        {"\xE2\x82\xAC"
         "1",
         {"\xE2\x82\xAC", "1"}},                           // three bytes
        {"\xF0\x9F\x8F\xB0!", {"\xF0\x9F\x8F\xB0", "!"}},  // four bytes
        {"a\xFF"
         "b",
         {"a", "\xFF", "b"}},            // stray byte
        {"\xE2\x82", {"\xE2", "\x82"}},  // cut-off sequence
    };
    for (const Case& c : cases) EXPECT_EQ(SplitWordToList(c.word), c.expected) << c.word;
}
