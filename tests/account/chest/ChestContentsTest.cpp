/*
 * Compares the odds shown for a chest with what its draw yields. DrawPool picks a rarity from the
 * chest's bands, DrawTower then picks a tower of that rarity, and Odds turns the bands into
 * chances. The draw and the odds rest on the same bands, so changing them with SetBands has to
 * move both.
 */
#include <gtest/gtest.h>

#include <map>

#include "account/AccountTestCatalogue.h"
#include "account/catalogue/TowerData.h"
#include "account/chest/ChestContents.h"

namespace varnhold {
namespace {

class ChestContentsTest : public ::testing::Test {
protected:
    std::shared_ptr<const Catalogue> catalogue = testing::AccountTestCatalogue::Load();
    // Refers into catalogue, so it must be declared after it: members are initialised in
    // declaration order.
    const TowerAssets& towers = catalogue->TowerAssets;
    ChestContents contents = ChestContents::Standard();
};

// Opens `openings` chests of each kind through the same draw the chests use and compares each rarity's
// share with the odds shown for it.
TEST_F(ChestContentsTest, TenThousandSeededOpeningsMatchTheShownOdds) {
    constexpr int openings = 10000;
    for (TypeChest chest : {TypeChest::Wooden, TypeChest::Silver, TypeChest::Gold, TypeChest::Legendary}) {
        // A fixed seed, restarted for each chest, makes the run repeatable.
        platform::Random random(20261224);
        std::map<TypeRarity, int> drawn;
        for (int i = 0; i < openings; ++i) {
            auto tower = ChestContents::DrawTower(towers, contents.DrawPool(chest, random), random);
            ASSERT_NE(tower, nullptr);
            ++drawn[tower->Rarity().TypeRarity];
        }
        float shown = 0.0f;
        for (const ChestOdds& odds : contents.Odds(chest, towers)) {
            shown += odds.chance;
            // The tolerance allows about 100 openings either way: a shown chance of 0.2 passes
            // with roughly 1900 to 2100 draws.
            EXPECT_NEAR(static_cast<float>(drawn[odds.rarity]) / openings, odds.chance, 0.01f)
                << "chest " << static_cast<int>(chest) << " rarity " << static_cast<int>(odds.rarity);
            // Crossing off the rarities that were shown leaves only those the odds omitted, and
            // the last check wants none.
            drawn.erase(odds.rarity);
        }
        EXPECT_FLOAT_EQ(shown, 1.0f);
        EXPECT_TRUE(drawn.empty()) << "a rarity came up that the odds do not show";
    }
}

TEST_F(ChestContentsTest, ShownOddsFollowTheBands) {
    auto silver = contents.Odds(TypeChest::Silver, towers);
    ASSERT_EQ(silver.size(), 2u);
    EXPECT_EQ(silver[0].rarity, TypeRarity::Normal);
    EXPECT_FLOAT_EQ(silver[0].chance, 0.8f);
    EXPECT_EQ(silver[0].towers, 3);
    EXPECT_EQ(silver[1].rarity, TypeRarity::Epic);
    EXPECT_FLOAT_EQ(silver[1].chance, 0.2f);

    // Bands hold exclusive upper bounds: rolls 0 to 49 fall to Normal and 50 to 99 to Great, 50%
    // each.
    contents.SetBands(TypeChest::Silver, {{50, TypeRarity::Normal}, {100, TypeRarity::Great}});
    silver = contents.Odds(TypeChest::Silver, towers);
    ASSERT_EQ(silver.size(), 2u);
    EXPECT_FLOAT_EQ(silver[0].chance, 0.5f);
    EXPECT_EQ(silver[1].rarity, TypeRarity::Great);
    EXPECT_EQ(silver[1].towers, 2);
    EXPECT_EQ(ChestContents::OddsLine(silver),
              "Chances: <color=" + Rarity::TowerTable()[0].ColorRarity.ToHex() +
                  ">Normal</color> 50% <color=" + Rarity::TowerTable()[1].ColorRarity.ToHex() +
                  ">Great</color> 50%");
    // And the draw follows the same change.
    platform::Random random;
    random.Script({49});
    EXPECT_EQ(contents.DrawPool(TypeChest::Silver, random), TypeRarity::Normal);
    random.Script({50});
    EXPECT_EQ(contents.DrawPool(TypeChest::Silver, random), TypeRarity::Great);
}

TEST_F(ChestContentsTest, SingleBandChestsTakeNoRoll) {
    platform::Random random;
    EXPECT_EQ(contents.DrawPool(TypeChest::Legendary, random), TypeRarity::Legendary);
    EXPECT_EQ(contents.DrawPool(TypeChest::Wooden, random), TypeRarity::Normal);
    // A chest with one band must not consume a random number, or the scripted values after it
    // would shift.
    EXPECT_EQ(random.Draws(), 0);
}

}  // namespace
}  // namespace varnhold
