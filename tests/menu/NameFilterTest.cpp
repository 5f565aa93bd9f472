#include <gtest/gtest.h>

#include <string>

#include "menu/NameFilter.h"

namespace varnhold {
namespace {

struct NameCase {
    const char* raw;
    size_t limit;
    const char* kept;
};

TEST(NameFilterTest, KeepsOnlyWhatIsSafeToStoreAndShow) {
    const NameCase cases[] = {
        {"", 16, ""},
        {"    \t  ", 16, ""},
        {"  Ann   Lee  ", 16, "Ann Lee"},
        {"Ann\nLee\r", 16, "Ann Lee"},
        {"Ann\x01\x1b[31mLee", 16, "Ann[31mLee"},
        {"\xff\xfe", 16, ""},
        {"A\xc3(B", 16, "A(B"},              // a cut sequence loses its lead byte only
        {"\xc0\xaf\xed\xa0\x80Z", 16, "Z"},  // overlong and surrogate forms
        {"Jos\xc3\xa9 \xe6\x9d\x8e", 16, "Jos\xc3\xa9 \xe6\x9d\x8e"},  // real UTF-8 stays
        {"<color=red>Boss</color>", 16, "color=redBoss/co"},
        {"Ab\xe2\x80\xae"
         "cd\xe2\x80\x8b",
         16, "Abcd"},  // direction override, zero width
        {"abcdefghijklmnopqrstuvwxyz", 16, "abcdefghijklmnop"},
        {"\xe6\x9d\x8e\xe6\x9d\x8e\xe6\x9d\x8e", 2, "\xe6\x9d\x8e\xe6\x9d\x8e"},  // counted in characters
        {"abc def", 4, "abc"},  // no trailing space at the limit
    };
    for (const NameCase& c : cases) EXPECT_EQ(NameFilter::Clean(c.raw, c.limit), c.kept) << c.raw;
}

TEST(NameFilterTest, ALongInputIsCutWithoutReadingItAll) {
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(NameFilter::Clean(huge).size(), NameFilter::kDefaultCharacters);
}

}  // namespace
}  // namespace varnhold
