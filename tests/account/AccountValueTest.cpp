/*
 * Pins down how loosely typed account values are read and how dictionaries of them are copied and
 * compared. Numbers and flags may arrive as text and are converted; a value that does not fit
 * gives an empty optional, or a null pointer for text and dictionaries.
 */
#include <gtest/gtest.h>

#include "account/AccountDictionary.h"
#include "account/AccountValue.h"

namespace varnhold {
namespace {

TEST(AccountValue, LenientIntegerAndBooleanReads) {
    EXPECT_EQ(AccountValue(42).AsInt(), 42);
    EXPECT_EQ(AccountValue(" -17 ").AsInt(), -17);
    EXPECT_EQ(AccountValue("+8").AsInt(), 8);
    EXPECT_EQ(AccountValue(true).AsInt(), 1);
    // The whole text must be a number; leading digits are not enough.
    EXPECT_EQ(AccountValue("12abc").AsInt(), std::nullopt);
    EXPECT_EQ(AccountValue("").AsInt(), std::nullopt);
    // 2^40 does not fit in a 32-bit int, so the read fails instead of cutting the value down.
    EXPECT_EQ(AccountValue(int64_t{1} << 40).AsInt(), std::nullopt);
    EXPECT_EQ(AccountValue().AsInt(), std::nullopt);
    EXPECT_EQ(AccountValue(AccountDictionary()).AsInt(), std::nullopt);

    EXPECT_EQ(AccountValue(false).AsBool(), false);
    EXPECT_EQ(AccountValue(3).AsBool(), true);
    EXPECT_EQ(AccountValue(0).AsBool(), false);
    EXPECT_EQ(AccountValue(" True").AsBool(), true);
    EXPECT_EQ(AccountValue("FALSE").AsBool(), false);
    EXPECT_EQ(AccountValue("yes").AsBool(), std::nullopt);
}

TEST(AccountValue, ExactReadsListsAndDeepCopies) {
    AccountValue text("5");
    ASSERT_NE(text.AsText(), nullptr);
    EXPECT_EQ(AccountValue(5).AsText(), nullptr);
    EXPECT_EQ(AccountValue::IntList({1, 0, 2}).AsIntList(), (std::vector<int>{1, 0, 2}));
    // A single entry that is not an integer fails the whole list.
    EXPECT_EQ(AccountValue(std::vector<AccountValue>{1, "x"}).AsIntList(), std::nullopt);

    AccountDictionary inner{{"ID", 3}};
    AccountDictionary outer{{"Towers", inner}, {"Empty", AccountValue()}};
    AccountDictionary copy = outer;
    // The nested dictionary must be copied too: if it were shared, this write would also turn the
    // 3 in outer into a 4.
    copy.Set("Towers", AccountDictionary{{"ID", 4}});
    EXPECT_EQ(outer.GetDictionary("Towers")->GetInt("ID"), 3);
    EXPECT_EQ(copy.GetDictionary("Towers")->GetInt("ID"), 4);
    // A key holding nothing still counts as present, yet it does not read as a dictionary.
    EXPECT_TRUE(outer.Has("Empty"));
    EXPECT_TRUE(outer.Find("Empty")->IsNothing());
    EXPECT_EQ(outer.GetDictionary("Empty"), nullptr);
    EXPECT_FALSE(outer == copy);
    // Equality goes by content, so putting the old entry back makes the two equal again.
    copy.Set("Towers", inner);
    EXPECT_TRUE(outer == copy);
}

}  // namespace
}  // namespace varnhold
