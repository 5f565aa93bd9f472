#pragma once
// Builds the bot's base from the player's own so that the opponent is of comparable strength.
#include <memory>
#include <vector>

#include "account/catalogue/BaseAssets.h"
#include "account/catalogue/TowerAssets.h"
#include "account/owned/PlayerBaseData.h"

namespace varnhold {

namespace platform {
class Random;
}

class BotService {
public:
    // How far a candidate's efficiency may lie from the player's average.
    static constexpr float towerEfficiencyOfset = 200.0f;

    BotService(platform::Random& random, const TowerAssets& towerAssets, const BaseAssets& baseAssets);

    // A random base's castle at the player's level, the player's own chosen units and six towers close to
    // the player's; null when there is no base to take a castle from.
    std::unique_ptr<PlayerBaseData> FillBotBase(const PlayerBaseData& playerBase);

    // A uniform index below `count` (not 0); a scripted draw outside the range folds back into it.
    static size_t DrawIndex(platform::Random& random, size_t count);

    // Six towers of strength close to the player's base's towers.
    PlayerBaseData::Towers СhoiceTower(const PlayerBaseData& playerBase);

private:
    using Kinds = std::vector<std::shared_ptr<TowerData>>;

    static float AverageEfficiency(const PlayerBaseData& playerBase);
    // A level of `kind` within the tolerance of `avg`, walked in a random direction; null when none fits.
    std::shared_ptr<PlayerTowerData> FittingLevel(const std::shared_ptr<TowerData>& kind, int baseLvl,
                                                  float avg, int position);
    std::shared_ptr<PlayerTowerData> GetRandomTower(int baseLvl, const Kinds& kinds, int position);
    static bool Allowed(const TowerData& kind, int baseLvl);

    platform::Random& random;
    const TowerAssets& towerAssets;
    const BaseAssets& baseAssets;
};

}  // namespace varnhold
