/*
 * Derives a base's level from its battle count and keeps units, castle and learn points next to
 * it. The constructors that take a battle count parse it before scaling the castle, because the
 * castle depends on the resulting level. Unit indices refer to AllBaseMob; chouenMobData shares
 * the same objects, so a level or flag changed through one list shows in the other. Edits to units
 * and the skill raise OnUnitsChanged last, when listeners can read the finished state, whereas
 * AddExperience reports a level change by its return value.
 */
#include "account/owned/PlayerBaseData.h"

#include <algorithm>
#include <numeric>

#include "account/GameConstant.h"

namespace varnhold {

namespace {

// A base without castle data fights with an empty castle rather than crashing.
const CastleData& CastleOf(const BaseData& base) {
    static const CastleData none;
    return base.castle ? *base.castle : none;
}

const CastleData& CastleOf(const std::shared_ptr<const BaseData>& base) {
    static const CastleData none;
    return base ? CastleOf(*base) : none;
}

}  // namespace

// The level is taken as given: no battle count is parsed, and the unit lists and baseData stay
// empty.
PlayerBaseData::PlayerBaseData(int lvlBase, const BaseData& base)
    : baseLvl(lvlBase), castleData(lvlBase, CastleOf(base)) {}

PlayerBaseData::PlayerBaseData(int count, const BaseData& base, const std::vector<int>& unitLvlArray,
                               const std::vector<int>& chousenMobs)
    : battleCount(count), castleData(0, CastleOf(base)) {
    ParseBattleCount(battleCount);
    // Replaces the level 0 castle from the initialiser list, which only had to exist until the
    // level was known.
    castleData = PlayerCastleData(baseLvl, CastleOf(base));
    // One entry per catalogue unit; a stored list of another length is not trusted beyond its end.
    for (size_t i = 0; i < base.mobAssets.size(); ++i) {
        // A catalogue unit beyond the stored list gets level 0, which means not learned.
        const int level = i < unitLvlArray.size() ? unitLvlArray[i] : 0;
        AllBaseMob.push_back(std::make_shared<PlayerMobData>(base.mobAssets[i], level, 0));
    }
    for (int index : chousenMobs) Choose(index);
    // Each unit level counts as one spent point: baseLvl 4 with levels 1, 2 and 1 leaves 5 - 4 =
    // 1.
    unitAvailablePoint = baseLvl + 1 - std::accumulate(unitLvlArray.begin(), unitLvlArray.end(), 0);
}

// The castle's initialiser reads baseData after the move into it, so baseData must stay declared
// before castleData in the class. With a null base the castle is empty and there are no units.
PlayerBaseData::PlayerBaseData(int number, const std::vector<int>& targetMobs,
                               const std::array<int, 3>& skills, const Towers& towers,
                               std::shared_ptr<const BaseData> base, int count)
    : numberBase(number),
      battleCount(count),
      baseData(std::move(base)),
      TowersOnBase(towers),
      castleData(0, CastleOf(baseData)),
      skils(skills) {
    ParseBattleCount(battleCount);
    castleData = PlayerCastleData(baseLvl, CastleOf(baseData));
    if (!baseData) return;
    for (const auto& mob : baseData->mobAssets)
        AllBaseMob.push_back(std::make_shared<PlayerMobData>(mob, 1, 0));
    for (int index : targetMobs) Choose(index);
}

// Searches from the top for the highest threshold reached: a count of 8 is below 10 but not below
// 7, so the level is 4.
int PlayerBaseData::LevelUpTo20(int count) {
    for (int i = static_cast<int>(lvlArray.size()) - 1; i >= 0; --i)
        if (lvlArray[static_cast<size_t>(i)] <= count) return i;
    return 0;  // a negative count is read as a fresh base
}

void PlayerBaseData::ParseBattleCount(int count) {
    int level = LevelUpTo20(count);
    if (count >= 21) {
        // From 20 battles on, a level takes ten battles and the division drops the remainder: 45
        // gives 25 / 10 + 7 = 9, with the next level at 50.
        level = (count - 20) / 10 + 7;
        if (level >= GameConstant::maxBaseLvl) {
            baseLvl = GameConstant::maxBaseLvl;  // the last threshold stays in battlesForLvlUp
            return;
        }
    }
    baseLvl = level;
    battlesForLvlUp = NextLvlBatleCount(level);
}

int PlayerBaseData::GetLvlForBattleCount(int count) const {
    if (count <= 20) return LevelUpTo20(count);
    if (baseLvl == GameConstant::maxBaseLvl) return GameConstant::maxBaseLvl;
    return (count - 20) / 10 + 7;
}

// Level 6 reads the last table entry, 20; from level 7 the formula takes over with 30. An lvl of
// -1 is the lowest that still maps to a table index.
int PlayerBaseData::NextLvlBatleCount(int lvl) {
    if (lvl >= 7) return (lvl - 8) * 10 + 40;
    return lvl >= -1 ? lvlArray[static_cast<size_t>(lvl + 1)] : 0;
}

// Matches NextLvlBatleCount one level down: level 8 begins at 30, the value that function gives
// for level 7.
int PlayerBaseData::PreviousLvlBattleCount(int lvl) {
    if (lvl >= 7) return (lvl - 8) * 10 + 30;
    return lvl >= 0 ? lvlArray[static_cast<size_t>(lvl)] : 0;
}

bool PlayerBaseData::AddExperience(int count) {
    const int oldLevel = baseLvl;
    battleCount += count;
    // Overwrites baseLvl, so the old level is read first. It also refreshes battlesForLvlUp below
    // the level cap.
    ParseBattleCount(battleCount);
    if (baseLvl == oldLevel) return false;
    castleData.UpgradeCastle(baseLvl);
    unitAvailablePoint += 1;  // one point however many levels were gained
    return true;
}

// Returns a borrowed pointer, owned by AllBaseMob, or null for an index outside the list; the
// public unit methods rely on that null to ignore bad indices.
PlayerMobData* PlayerBaseData::Unit(int indexUnit) const {
    if (indexUnit < 0 || static_cast<size_t>(indexUnit) >= AllBaseMob.size()) return nullptr;
    return AllBaseMob[static_cast<size_t>(indexUnit)].get();
}

// Compares object identity, which works because both lists share the same unit objects.
bool PlayerBaseData::IsChosen(const PlayerMobData* unit) const {
    return std::any_of(chouenMobData.begin(), chouenMobData.end(),
                       [unit](const auto& chosen) { return chosen.get() == unit; });
}

// The bare step without event, limit or duplicate test, used while constructing; ChoseUnit adds
// these for later changes.
void PlayerBaseData::Choose(int indexUnit) {
    if (!Unit(indexUnit)) return;
    chouenMobData.push_back(AllBaseMob[static_cast<size_t>(indexUnit)]);
    chouenMobData.back()->isChoused = true;
}

void PlayerBaseData::LearnUnit(int indexUnit) {
    PlayerMobData* unit = Unit(indexUnit);
    if (!unit) return;
    unit->isBuyed = true;
    unit->UpdateLevel(1);
    unitAvailablePoint -= 1;
    // Repeats the tests of ChoseUnit, which returns silently when they fail; a unit learned with a
    // full list must still raise the event below.
    if (static_cast<int>(chouenMobData.size()) < maxChosenUnits && !IsChosen(unit)) {
        ChoseUnit(indexUnit);  // raises the event
        return;
    }
    OnUnitsChanged.Raise();
}

void PlayerBaseData::UnitPowerUp(int indexUnit) {
    PlayerMobData* unit = Unit(indexUnit);
    if (!unit || unit->Level >= maxUnitLevel) return;
    unit->UpdateLevel(unit->Level + 1);
    unitAvailablePoint -= 1;
    OnUnitsChanged.Raise();
}

void PlayerBaseData::ChoseUnit(int indexUnit) {
    PlayerMobData* unit = Unit(indexUnit);
    // A unit already in the list is not added twice: it would fill two battle buttons.
    if (!unit || static_cast<int>(chouenMobData.size()) >= maxChosenUnits || IsChosen(unit)) return;
    Choose(indexUnit);
    OnUnitsChanged.Raise();
}

void PlayerBaseData::RemoveUnit(int indexUnit) {
    PlayerMobData* unit = Unit(indexUnit);
    if (!unit) return;
    auto it = std::find_if(chouenMobData.begin(), chouenMobData.end(),
                           [unit](const auto& chosen) { return chosen.get() == unit; });
    // Either sign of being chosen is enough to go on, so a list entry and a flag that differ are
    // both cleared. With neither, nothing changed and no event is raised.
    if (it == chouenMobData.end() && !unit->isChoused) return;
    if (it != chouenMobData.end()) chouenMobData.erase(it);
    unit->isChoused = false;
    OnUnitsChanged.Raise();
}

void PlayerBaseData::LearnSkill() {
    skillBuyed = true;
    skillLvl = 1;
    unitAvailablePoint -= 1;
    OnUnitsChanged.Raise();
}

void PlayerBaseData::SkillLvlUp() {
    if (skillLvl >= maxSkillLvl) return;
    skillLvl += 1;
    unitAvailablePoint -= 1;
    OnUnitsChanged.Raise();
}

void PlayerBaseData::RelearnUnit() {
    for (size_t i = 0; i < AllBaseMob.size(); ++i) {
        PlayerMobData& unit = *AllBaseMob[i];
        if (!unit.isBuyed) continue;
        unit.UpdateLevel(1);
        // The first unit drops to level 1 but stays learned, so the base keeps a unit to fight
        // with.
        if (i == 0) continue;
        unit.isBuyed = false;
        unit.isChoused = false;
    }
    if (skillBuyed) {
        skillLvl = 1;
        skillBuyed = false;
    }
    // The full allowance of baseLvl + 1 less the point the first unit keeps.
    unitAvailablePoint = baseLvl;
    // The list is rebuilt with the first unit alone, after the loop has cleared the flags of the
    // other learned units.
    chouenMobData.clear();
    if (!AllBaseMob.empty()) {
        chouenMobData.push_back(AllBaseMob.front());
        AllBaseMob.front()->isChoused = true;
    }
    OnUnitsChanged.Raise();
}

}  // namespace varnhold
