/*
 * Checks the shuffle and the random pickers by their results and by how many numbers they draw.
 * Random replays the values given to Script, which lets a result be worked out by hand, and Draws
 * counts what was used. A change in the number or order of draws therefore fails here even if the
 * result is still random.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "util/EnumerableExtension.h"

using varnhold::platform::Random;
namespace ex = varnhold::EnumerableExtension;

// A shuffle of n elements makes n - 1 draws, so one element needs none, and neither does an empty
// collection.
TEST(EnumerableExtension, ShuffleOfOneElementDrawsNothing) {
    Random random;
    std::vector<int> array{7};
    EXPECT_EQ(&ex::FisherYatesShuffle(array, random), &array);
    EXPECT_EQ(array, std::vector<int>{7});
    EXPECT_EQ(ex::FisherYatesShuffle(std::list<int>{7}, random), std::vector<int>{7});
    EXPECT_TRUE(ex::FisherYatesShuffle(std::vector<int>{}, random).empty());
    EXPECT_EQ(random.Draws(), 0);
}

TEST(EnumerableExtension, ShuffleSwapsEachLastPlaceWithARandomIndex) {
    // n = 4: swap [1] and [3] -> A D C B; n = 3: swap [0] and [2] -> C D A B; n = 2: [1] with itself.
    const std::vector<std::string> expected{"C", "D", "A", "B"};
    Random random;

    std::vector<std::string> array{"A", "B", "C", "D"};
    random.Script({1, 0, 1});
    EXPECT_EQ(&ex::FisherYatesShuffle(array, random), &array);  // an array is shuffled in place
    EXPECT_EQ(array, expected);
    EXPECT_EQ(random.Draws(), 3);

    const std::list<std::string> list{"A", "B", "C", "D"};
    random.Script({1, 0, 1});
    EXPECT_EQ(ex::FisherYatesShuffle(list, random), expected);  // other collections: a shuffled copy
    // The source list still begins with "A", while the shuffled copy begins with "C".
    EXPECT_EQ(list.front(), "A");
}

TEST(EnumerableExtension, ShuffleKeepsEveryElementOnceWithRealDraws) {
    Random random(12345);
    std::vector<int> array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ex::FisherYatesShuffle(array, random);
    // A set drops repeats, so a size of 10 means that no value was lost or doubled by the swaps.
    EXPECT_EQ(std::set<int>(array.begin(), array.end()).size(), 10u);
    EXPECT_EQ(random.Draws(), 9);
}

TEST(EnumerableExtension, RandomElementPicksTheDrawnIndex) {
    Random random;
    const std::list<char> letters{'a', 'b', 'c'};
    random.Script({2});
    // Index 2 counts from zero, which makes it the third letter. A list has no indexing, so this
    // also covers collections that must be walked.
    EXPECT_EQ(ex::RandomElement(letters, random), 'c');
    EXPECT_EQ(ex::RandomElement(std::vector<char>{}, random), std::nullopt);
    // Still 1 after both calls: the empty vector gave nullopt without a draw.
    EXPECT_EQ(random.Draws(), 1);
}

TEST(EnumerableExtension, RandomSeveralElementRoundsTheAmountUp) {
    const std::vector<char> letters{'a', 'b', 'c'};
    struct Case {
        float amount;
        std::vector<int32_t> draws;
        std::vector<char> picks;
    };
    const Case cases[] = {
        {2.5f, {2, 0, 2}, {'c', 'a', 'c'}},  // picks are independent: repeats allowed
        {3.0f, {0, 1, 2}, {'a', 'b', 'c'}}, {0.1f, {1}, {'b'}}, {0.0f, {}, {}}, {-2.0f, {}, {}},
    };
    for (const Case& c : cases) {
        Random random;
        random.Script(c.draws);
        EXPECT_EQ(ex::RandomSeveralElement(letters, c.amount, random), c.picks) << c.amount;
        // One draw for each pick, no more and no fewer.
        EXPECT_EQ(random.Draws(), static_cast<int64_t>(c.draws.size())) << c.amount;
    }
    Random random;
    // With nothing to pick from, the amount of 2 is ignored and no index is drawn.
    EXPECT_TRUE(ex::RandomSeveralElement(std::vector<char>{}, 2.0f, random).empty());
    EXPECT_EQ(random.Draws(), 0);
}
