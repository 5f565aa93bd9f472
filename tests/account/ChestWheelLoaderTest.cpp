/*
 * Checks the loader for chest prices and the prize wheel against the real data file and against a
 * document built here. The good document shows that values reach the settings; damaged copies of
 * it show that a load fails with a message naming the source and the faulty entry.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "account/ChestWheelLoader.h"

namespace varnhold {
namespace {

using Json = nlohmann::json;

// The two wheel entries cover both shapes: a Gold reward carries a count, while a Chest reward
// carries a chest type and no count.
Json Valid() {
    return Json::parse(R"({
      "chestPrices": {"woodenChestPrise": 30, "silverChestPrise": 90, "goldenChestPrise": 250,
                      "legendaryChestPrise": 600},
      "wheel": [{"name": "gold100", "spinRewardType": "Gold", "count": 100},
                {"name": "silverChest", "spinRewardType": "Chest", "typeChest": "Silver"}]})");
}

TEST(ChestWheelLoader, ReadsTheShippedFileAndAValidDocument) {
    // Reads the file from the source data directory, so an edit that breaks the shipped data fails
    // here.
    auto shipped = ChestWheelLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) /
                                              ChestWheelLoader::kFileName);
    ASSERT_TRUE(shipped) << shipped.error;
    EXPECT_GE(shipped.settings.wheel.size(), 2u);

    auto loaded = ChestWheelLoader::LoadJson(Valid(), "cw.json");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings.silverChestPrise, 90);
    EXPECT_EQ(loaded.settings.wheel[0].count, 100);
    EXPECT_EQ(loaded.settings.wheel[1].spinRewardType, SpinRewardType::Chest);
    EXPECT_EQ(loaded.settings.wheel[1].typeChest, TypeChest::Silver);
}

TEST(ChestWheelLoader, DamagedDocumentsNameTheEntryAndField) {
    // The damage functions capture nothing, which lets the lambdas convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*damage)(Json&);
        const char* expected;
    };
    // "one field" leaves a single wheel entry, which is too few to load. An unknown key is an
    // error as well, so a misspelt name cannot pass unnoticed.
    const Case cases[] = {
        {"missing price", [](Json& d) { d["chestPrices"].erase("goldenChestPrise"); }, "goldenChestPrise"},
        {"negative price", [](Json& d) { d["chestPrices"]["woodenChestPrise"] = -1; }, "woodenChestPrise"},
        {"one field", [](Json& d) { d["wheel"].erase(1); }, "wheel"},
        {"unknown kind", [](Json& d) { d["wheel"][0]["spinRewardType"] = "Tower"; }, "wheel[0]"},
        {"no amount", [](Json& d) { d["wheel"][0].erase("count"); }, "count"},
        {"bad chest", [](Json& d) { d["wheel"][1]["typeChest"] = "Iron"; }, "typeChest"},
        {"unknown key", [](Json& d) { d["wheel"][1]["colour"] = "red"; }, "colour"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from piling up.
        Json document = Valid();
        c.damage(document);
        auto loaded = ChestWheelLoader::LoadJson(document, "cw.json");
        EXPECT_FALSE(loaded) << c.what;
        // rfind with position 0 can match at the very start alone, so this checks a prefix: the
        // message opens with the source name given to LoadJson.
        EXPECT_EQ(loaded.error.rfind("cw.json: ", 0), 0u) << loaded.error;
        EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << c.what << ": " << loaded.error;
    }
}

}  // namespace
}  // namespace varnhold
