/*
 * Checks a dictionary that keeps insertion order and is stored as two parallel lists, keyData and
 * valueData. The lists don't follow the table by themselves: OnBeforeSerialize fills them from it,
 * and OnAfterDeserialize rebuilds it from them, so a test calls the matching one before looking at
 * the other side.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/SerializedDictionary.h"

using varnhold::SerializedDictionary;

namespace {

// A concrete table as the audio settings declare one.
class NamedVolumes : public SerializedDictionary<std::string, int> {};

// Copies the pairs in the table's own order, so comparing the result checks order as well as
// content.
std::vector<std::pair<std::string, int>> Entries(const NamedVolumes& table) {
    return {table.begin(), table.end()};
}

}  // namespace

TEST(SerializedDictionary, StoringWritesEntriesInInsertionOrder) {
    NamedVolumes table;
    table.Set("music", 1);
    table.Set("click", 2);
    table.Set("alarm", 3);
    table.Set("click", 20);  // a replaced value keeps its place
    // This leftover must be gone afterwards, which shows that the lists are replaced and not added
    // to.
    table.keyData = {"stale"};
    table.OnBeforeSerialize();
    EXPECT_EQ(table.keyData, (std::vector<std::string>{"music", "click", "alarm"}));
    EXPECT_EQ(table.valueData, (std::vector<int>{1, 20, 3}));
}

// Keys and values are paired by index until the shorter list ends. A repeated key keeps its first
// place but takes the later value, so a, b, a with 1, 2, 3 loads as a = 3, b = 2.
TEST(SerializedDictionary, LoadingKeepsPairedEntriesAndLaterDuplicate) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> expected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},     // longer key list
        {{"a"}, {1, 2, 3}, {{"a", 1}}},                      // longer value list
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},  // repeated key: later value
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        NamedVolumes table;
        // Loading replaces the content, so this entry must not survive, even when both lists are
        // empty.
        table.Set("old", 9);
        table.keyData = c.keys;
        table.valueData = c.values;
        table.OnAfterDeserialize();
        EXPECT_EQ(Entries(table), c.expected);
        EXPECT_FALSE(table.ContainsKey("old"));
    }
}

TEST(SerializedDictionary, RoundTripAndRemovalKeepOrder) {
    NamedVolumes table;
    for (auto [key, value] : {std::pair{"x", 1}, {"y", 2}, {"z", 3}}) table.Set(key, value);
    EXPECT_TRUE(table.Remove("x"));
    EXPECT_FALSE(table.Remove("x"));
    // TryAdd refuses a key that is present and leaves its value, so y is still 2 below.
    EXPECT_FALSE(table.TryAdd("y", 5));
    // Indexing a missing key adds it at the end with the value 0, so w becomes 4.
    table["w"] += 4;
    table.OnBeforeSerialize();

    NamedVolumes loaded;
    loaded.keyData = table.keyData;
    loaded.valueData = table.valueData;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(Entries(loaded), (std::vector<std::pair<std::string, int>>{{"y", 2}, {"z", 3}, {"w", 4}}));
    int value = 0;
    EXPECT_TRUE(loaded.TryGetValue("z", value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(loaded.TryGetValue("x", value));
    EXPECT_EQ(loaded.Find("x"), nullptr);
}
