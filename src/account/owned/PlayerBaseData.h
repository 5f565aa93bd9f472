#pragma once
// One base of the player (or the bot): level from the battle count, units with their levels, the chosen
// units, the towers on the six places, the castle at the base level, the skill and the learn points.
#include <array>
#include <memory>
#include <vector>

#include "account/catalogue/BaseData.h"
#include "account/owned/PlayerCastleData.h"
#include "account/owned/PlayerMobData.h"
#include "account/owned/PlayerTowerData.h"
#include "platform/events/Event.h"

namespace varnhold {

class PlayerBaseData {
public:
    static constexpr int placeCount = 6;
    static constexpr int maxChosenUnits = 6;
    static constexpr int maxUnitLevel = 9;
    static constexpr int maxSkillLvl = 10;
    // Battle count at which each of the first eight levels begins.
    static constexpr std::array<int, 8> lvlArray{0, 1, 2, 4, 7, 10, 15, 20};

    using Towers = std::array<std::shared_ptr<PlayerTowerData>, placeCount>;

    // The bot's base at a given level; the caller fills the chosen units and the towers.
    PlayerBaseData(int lvlBase, const BaseData& baseData);
    // A base from its stored form: battle count, a level per unit (0 = not learned), chosen unit indices.
    PlayerBaseData(int battleCount, const BaseData& baseData, const std::vector<int>& unitLvlArray,
                   const std::vector<int>& chousenMobs);
    // The full form: every unit learned at level 1, the listed ones chosen.
    PlayerBaseData(int numberBase, const std::vector<int>& baseTargetMob, const std::array<int, 3>& skils,
                   const Towers& towers, std::shared_ptr<const BaseData> baseData, int battleCount);

    // Counts battles; true when the level changed (the castle then grows and one learn point is added).
    bool AddExperience(int count);
    void LearnUnit(int indexUnit);
    void UnitPowerUp(int indexUnit);
    void ChoseUnit(int indexUnit);
    void RemoveUnit(int indexUnit);
    void LearnSkill();
    void SkillLvlUp();
    // Forgets every unit but the first, resets levels to 1 and refunds the points.
    void RelearnUnit();

    int GetLvlForBattleCount(int count) const;
    // Battle count at which level lvl + 1 begins.
    static int NextLvlBatleCount(int lvl);
    // Battle count at which level lvl begins.
    static int PreviousLvlBattleCount(int lvl);

    int numberBase = 0;
    platform::EventHandler OnUnitsChanged;
    // Level index 0 to 89; the player sees baseLvl + 1.
    int baseLvl = 0;
    int battleCount = 0;
    int battlesForLvlUp = 0;
    std::shared_ptr<const BaseData> baseData;
    std::vector<std::shared_ptr<PlayerMobData>> AllBaseMob;
    std::vector<std::shared_ptr<PlayerMobData>> chouenMobData;
    Towers TowersOnBase;
    PlayerCastleData castleData;
    std::vector<int> IzmenitChosenMobs;
    std::array<int, 3> skils{};
    std::array<std::shared_ptr<PlayerMobData>, placeCount> baseTargetMob;
    // May become negative: the dialogs check the balance, not the base.
    int unitAvailablePoint = 0;
    bool skillBuyed = false;
    int skillLvl = 0;

private:
    static int LevelUpTo20(int count);
    void ParseBattleCount(int count);
    PlayerMobData* Unit(int indexUnit) const;
    void Choose(int indexUnit);
    bool IsChosen(const PlayerMobData* unit) const;
};

}  // namespace varnhold
