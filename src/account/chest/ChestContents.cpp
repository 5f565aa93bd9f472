/*
 * Turns a chest kind into a rarity pool by a roll, a pool into one tower, and the same bands into
 * displayed chances. Bands are read front to back and the first limit above the roll wins, so a
 * list must be stored with ascending limits. DrawPool yields the pool that DrawTower then needs,
 * while Odds and PoolOdds build the entries that OddsLine formats. The object holds only the
 * bands; the tower catalogue and the random source are passed in on each call.
 */
#include "account/chest/ChestContents.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "account/catalogue/Rarity.h"
#include "account/catalogue/TowerData.h"

namespace varnhold {

namespace {
constexpr int kSilverNormalBelow = 80;
constexpr int kGoldEpicBelow = 80;

// The enum value is the array index, so chest kinds must stay within 0 to 3; operator[] does not
// check the range.
size_t Slot(TypeChest chest) { return static_cast<size_t>(chest); }
}  // namespace

ChestContents ChestContents::Standard() {
    ChestContents contents;
    contents.SetBands(TypeChest::Wooden, {{kRollCount, TypeRarity::Normal}});
    contents.SetBands(TypeChest::Silver,
                      {{kSilverNormalBelow, TypeRarity::Normal}, {kRollCount, TypeRarity::Epic}});
    contents.SetBands(TypeChest::Gold,
                      {{kGoldEpicBelow, TypeRarity::Epic}, {kRollCount, TypeRarity::Legendary}});
    contents.SetBands(TypeChest::Legendary, {{kRollCount, TypeRarity::Legendary}});
    return contents;
}

const std::vector<ChestBand>& ChestContents::Bands(TypeChest chest) const { return bands[Slot(chest)]; }

void ChestContents::SetBands(TypeChest chest, std::vector<ChestBand> chestBands) {
    bands[Slot(chest)] = std::move(chestBands);
}

TypeRarity ChestContents::DrawPool(TypeChest chest, platform::Random& random) const {
    const std::vector<ChestBand>& chestBands = Bands(chest);
    if (chestBands.empty()) return TypeRarity::Normal;
    if (chestBands.size() == 1) return chestBands.front().pool;
    const int roll = random.Range(0, kRollCount);
    // With the silver bands a roll of 79 is below 80 and gives Normal, while 80 falls through to
    // Epic.
    for (const ChestBand& band : chestBands)
        if (roll < band.rollBelow) return band.pool;
    return chestBands.back().pool;
}

int ChestContents::PoolSize(const TowerAssets& towers, TypeRarity pool) {
    return static_cast<int>(
        std::count_if(towers.towerDataList.begin(), towers.towerDataList.end(),
                      [pool](const auto& tower) { return tower && tower->Rarity().TypeRarity == pool; }));
}

std::shared_ptr<TowerData> ChestContents::DrawTower(const TowerAssets& towers, TypeRarity pool,
                                                    platform::Random& random) {
    const int size = PoolSize(towers, pool);
    // Leaves before the roll, as there is no index to pick from an empty pool.
    if (size == 0) return nullptr;
    int index = random.Range(0, size);
    // The countdown runs only on towers that match the pool, since && stops at the first false
    // test; index 2 therefore returns the third match.
    for (const auto& tower : towers.towerDataList)
        if (tower && tower->Rarity().TypeRarity == pool && index-- == 0) return tower;
    return nullptr;
}

std::vector<ChestOdds> ChestContents::Odds(TypeChest chest, const TowerAssets& towers) const {
    std::vector<ChestOdds> odds;
    int from = 0;
    const std::vector<ChestBand>& chestBands = Bands(chest);
    for (const ChestBand& band : chestBands) {
        // Rolls beyond the last band fall to it, as in the draw.
        const int end =
            &band == &chestBands.back() ? kRollCount : std::clamp(band.rollBelow, from, kRollCount);
        // For silver the widths are 80 - 0 = 80 and 100 - 80 = 20, giving 0.8 and 0.2. A limit not
        // above the previous one is clamped to a width of zero.
        const int width = end - from;
        from += width;
        const int towersInPool = PoolSize(towers, band.pool);
        // The start has already moved on, so skipping a band does not shift the later ones. Its
        // share is not spread over the others, and the chances may then sum to less than 1.
        if (width == 0 || towersInPool == 0) continue;
        // Two bands may name the same pool; their chances are merged into one entry.
        auto same = std::find_if(odds.begin(), odds.end(),
                                 [&band](const ChestOdds& entry) { return entry.rarity == band.pool; });
        const float chance = static_cast<float>(width) / kRollCount;
        if (same != odds.end())
            same->chance += chance;
        else
            odds.push_back({band.pool, chance, towersInPool});
    }
    return odds;
}

std::vector<ChestOdds> ChestContents::PoolOdds(const TowerAssets& towers, TypeRarity pool) {
    const int size = PoolSize(towers, pool);
    if (size == 0) return {};
    return {{pool, 1.0f, size}};
}

std::string ChestContents::OddsLine(const std::vector<ChestOdds>& odds) {
    // The colours and names are both indexed by the rarity's enum value, so their order must
    // follow the enum.
    static const std::array<Rarity, 4> kTable = Rarity::TowerTable();
    static constexpr const char* kNames[] = {"Normal", "Great", "Epic", "Legendary"};
    if (odds.empty()) return "Nothing to win";
    std::string line = "Chances:";
    for (const ChestOdds& entry : odds) {
        const size_t slot = static_cast<size_t>(entry.rarity);
        line += fmt::format(" <color={}>{}</color> {:g}%", kTable[slot].ColorRarity.ToHex(), kNames[slot],
                            entry.chance * 100.0f);
    }
    return line;
}

}  // namespace varnhold
