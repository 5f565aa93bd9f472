/*
 * Puts together an opponent's base from the player's. FillBotBase draws a castle at random, takes
 * over the player's level and chosen units and fills the tower places by walking a shuffled
 * catalogue for kinds whose efficiency lies near the player's average, with a random allowed tower
 * as the fallback. The draws come from the generator passed in; it and both catalogues are held by
 * reference and must outlive the service.
 */
#include "battle/bot/BotService.h"

#include <cmath>

#include "platform/random/Random.h"
#include "util/EnumerableExtension.h"

namespace varnhold {

namespace {
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 9;
// Levels of a tower drawn when nothing close to the player's strength is left.
constexpr int kRandomLevelEnd = 6;
}  // namespace

BotService::BotService(platform::Random& random, const TowerAssets& towerAssets, const BaseAssets& baseAssets)
    : random(random), towerAssets(towerAssets), baseAssets(baseAssets) {}

// The remainder keeps its sign in C++, hence the correction: for a count of 4, a draw of 6 becomes
// 2 and a draw of -1 becomes 3. A count of 0 would divide by zero, so callers rule out empty lists
// first.
size_t BotService::DrawIndex(platform::Random& random, size_t count) {
    const int32_t n = static_cast<int32_t>(count);
    const int32_t drawn = random.Range(0, n) % n;
    return static_cast<size_t>(drawn < 0 ? drawn + n : drawn);
}

std::unique_ptr<PlayerBaseData> BotService::FillBotBase(const PlayerBaseData& playerBase) {
    if (baseAssets.empty()) return nullptr;
    const std::shared_ptr<BaseData>& base = baseAssets[DrawIndex(random, baseAssets.size())];
    if (!base || !base->castle) return nullptr;
    auto bot = std::make_unique<PlayerBaseData>(playerBase.baseLvl, *base);
    bot->baseData = base;
    // The same records: the bot's unit cooldowns are written into the player's chosen units.
    bot->chouenMobData = playerBase.chouenMobData;
    bot->TowersOnBase = СhoiceTower(playerBase);
    return bot;
}

// With baseLvl 2 a kind that needs level 3 is allowed and one that needs level 4 is not.
bool BotService::Allowed(const TowerData& kind, int baseLvl) {
    return baseLvl + 1 >= kind.Rarity().NeedLevel;
}

float BotService::AverageEfficiency(const PlayerBaseData& playerBase) {
    float sum = 0.0f;
    int count = 0;
    for (const auto& tower : playerBase.TowersOnBase) {
        if (!tower) continue;
        sum += tower->efficiency;
        ++count;
    }
    // No towers: 0/0, which no candidate comes close to.
    return count > 0 ? sum / static_cast<float>(count) : std::nanf("");
}

PlayerBaseData::Towers BotService::СhoiceTower(const PlayerBaseData& playerBase) {
    Kinds kinds = towerAssets.towerDataList;
    EnumerableExtension::FisherYatesShuffle(kinds, random);
    const float avg = AverageEfficiency(playerBase);
    PlayerBaseData::Towers towers{};
    // Shared by all positions, so a catalogue entry tried for one place is not tried again for the
    // next. Only the random fallback can repeat one.
    size_t next = 0;
    for (int position = 0; position < PlayerBaseData::placeCount; ++position) {
        std::shared_ptr<PlayerTowerData> found;
        while (!found && next < kinds.size())
            found = FittingLevel(kinds[next++], playerBase.baseLvl, avg, position);
        if (!found) found = GetRandomTower(playerBase.baseLvl, kinds, position);
        towers[static_cast<size_t>(position)] = std::move(found);
    }
    return towers;
}

std::shared_ptr<PlayerTowerData> BotService::FittingLevel(const std::shared_ptr<TowerData>& kind, int baseLvl,
                                                          float avg, int position) {
    if (!kind) return nullptr;
    // Decides whether the highest or the lowest fitting level is found first. It is drawn before
    // the Allowed test, so a kind that is refused still uses up a draw.
    const bool downward = random.Range(0, 2) == 0;
    if (!Allowed(*kind, baseLvl)) return nullptr;
    for (int step = 0; step < kMaxLevel; ++step) {
        const int level = downward ? kMaxLevel - step : kMinLevel + step;
        auto candidate = std::make_shared<PlayerTowerData>(kind, level, 0, position);
        // With an average of 500, efficiencies from 300 to 700 fit. A NaN average makes this
        // comparison false at all levels, which sends the place to GetRandomTower.
        if (std::fabs(candidate->efficiency - avg) <= towerEfficiencyOfset) return candidate;
    }
    return nullptr;
}

std::shared_ptr<PlayerTowerData> BotService::GetRandomTower(int baseLvl, const Kinds& kinds, int position) {
    const int level = random.Range(kMinLevel, kRandomLevelEnd);
    Kinds allowed;
    for (const auto& kind : kinds)
        if (kind && Allowed(*kind, baseLvl)) allowed.push_back(kind);
    // A catalogue whose every tower needs a higher level leaves the place empty.
    if (allowed.empty()) return nullptr;
    const auto& kind = allowed[DrawIndex(random, allowed.size())];
    return std::make_shared<PlayerTowerData>(kind, level, 0, position);
}

}  // namespace varnhold
