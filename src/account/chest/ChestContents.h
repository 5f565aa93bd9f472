#pragma once
// What each kind of chest holds: the roll bands that pick a rarity pool. The draw and the odds shown to the
// player both read these bands, so they cannot disagree.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "account/catalogue/TowerAssets.h"
#include "platform/random/Random.h"

namespace varnhold {

class TowerData;

// A roll below `rollBelow` (and not below the previous band's) draws from `pool`.
struct ChestBand {
    int rollBelow;
    TypeRarity pool;
};

// The chance of one rarity, and how many towers share it (each equally).
struct ChestOdds {
    TypeRarity rarity;
    float chance;
    int towers;
};

class ChestContents {
public:
    // Rolls are whole numbers from 0 to 99.
    static constexpr int kRollCount = 100;

    // Wooden and free chests: Normal; silver: below 80 Normal, else Epic; gold: below 80 Epic, else
    // Legendary; legendary: Legendary.
    static ChestContents Standard();

    const std::vector<ChestBand>& Bands(TypeChest chest) const;
    void SetBands(TypeChest chest, std::vector<ChestBand> bands);

    // The pool a chest draws from; a roll is taken only when the chest has more than one band.
    TypeRarity DrawPool(TypeChest chest, platform::Random& random) const;
    // One tower of `pool`, uniformly; null when the catalogue has none of that rarity.
    static std::shared_ptr<TowerData> DrawTower(const TowerAssets& towers, TypeRarity pool,
                                                platform::Random& random);
    // The rarity odds of a chest over this catalogue; rarities without towers in it are left out.
    std::vector<ChestOdds> Odds(TypeChest chest, const TowerAssets& towers) const;
    // A draw straight from one pool: all of the chance, when the pool has towers.
    static std::vector<ChestOdds> PoolOdds(const TowerAssets& towers, TypeRarity pool);
    static int PoolSize(const TowerAssets& towers, TypeRarity pool);
    // The odds as the player reads them: each rarity in its colour with its chance in percent.
    static std::string OddsLine(const std::vector<ChestOdds>& odds);

private:
    std::array<std::vector<ChestBand>, 4> bands;
};

}  // namespace varnhold
