/*
 * Checks that a bot name is an entry of the fixed name list followed by a number from 0 to 999.
 * Scripted random values pin down exact names, while out-of-range and unscripted draws are checked
 * by form only. A name takes two draws, first the list index and then the number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "account/GameConstant.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace varnhold {
namespace {

// Splits "Maeli537" into the listed name and its number; fails the test when it is not of that form.
void ExpectBotName(const std::string& name) {
    // For "Maeli537" the first digit is at index 5, giving "Maeli" and "537". The number part
    // therefore has at least one character, and reading number[0] below is valid.
    size_t digits = name.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << name;
    std::string prefix = name.substr(0, digits);
    std::string number = name.substr(digits);
    EXPECT_TRUE(std::find(GameConstant::BotNames.begin(), GameConstant::BotNames.end(), prefix) !=
                GameConstant::BotNames.end())
        << name;
    ASSERT_TRUE(std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }));
    // A lone "0" is accepted, while "007" is not.
    EXPECT_TRUE(number == "0" || number[0] != '0') << "no leading zeros: " << name;
    EXPECT_LT(std::stoi(number), 1000) << name;
}

// The order matters as well as the size, because the scripted tests pick names by index.
TEST(BotNameTest, TheListHoldsSeventyNamesInOrder) {
    EXPECT_EQ(GameConstant::BotNames.size(), 70u);
    EXPECT_EQ(GameConstant::BotNames[0], "Icianandelag");
    EXPECT_EQ(GameConstant::BotNames[3], "Maeli");
    EXPECT_EQ(GameConstant::BotNames[57], "Tone");
    EXPECT_EQ(GameConstant::BotNames[69], "Mienda");
}

TEST(BotNameTest, ANameIsAListedNameFollowedByANumberBelowAThousand) {
    platform::Random random(7);
    random.Script({3, 537, 57, 4, 69, 999, 0, 0});
    EXPECT_EQ(GameConstant::GetBotName(random), "Maeli537");
    EXPECT_EQ(GameConstant::GetBotName(random), "Tone4");
    EXPECT_EQ(GameConstant::GetBotName(random), "Mienda999");
    EXPECT_EQ(GameConstant::GetBotName(random), "Icianandelag0");
    // Values a scripted source hands out unchecked still give a listed name and three digits at most.
    random.Script({70, 1000, -1, 5000});
    ExpectBotName(GameConstant::GetBotName(random));
    ExpectBotName(GameConstant::GetBotName(random));
    // The four scripted values are used up by the two names above, so these names come from the
    // generator seeded with 7.
    for (int i = 0; i < 500; ++i) ExpectBotName(GameConstant::GetBotName(random));
}

// The overload without arguments draws from the engine made current by the Scope, so the scope has
// to be alive during the call. Index 30 is "Liora".
TEST(BotNameTest, TheCurrentEngineSuppliesTheDraws) {
    platform::Engine engine;
    platform::Engine::Scope scope(engine);
    engine.random().Script({30, 12});
    EXPECT_EQ(GameConstant::GetBotName(), "Liora12");
}

}  // namespace
}  // namespace varnhold
