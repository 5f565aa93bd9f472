#pragma once
// One unit of a base at its level: statistics derived from the catalogue entry and an efficiency figure.
#include <memory>

#include "account/catalogue/MobData.h"
#include "platform/time/DateTime.h"

namespace varnhold {

class PlayerMobData {
public:
    PlayerMobData(std::shared_ptr<const MobData> unitData, int level, int unitBaseID);

    // Sets the level and recomputes the statistics; the efficiency keeps its value from construction.
    void UpdateLevel(int newLevel);

    int UnitBaseID() const { return unitBaseID; }
    float Efficiency() const { return efficiency; }
    const MobData& UnitData() const { return *unitData; }
    const std::shared_ptr<const MobData>& UnitDataPtr() const { return unitData; }

    // 0 for a unit not learned, else 1 to 9.
    int Level = 0;
    int Damage = 0;
    float AttackSpeed = 0.0f;
    int Defence = 0;
    int HP = 0;
    float Speed = 0.0f;
    bool isBuyed = false;
    bool isChoused = false;
    // When the bot may spawn this unit again.
    platform::DateTime botCooldown;

private:
    float ComputeEfficiency() const;

    int unitBaseID = 0;
    float efficiency = 0.0f;
    std::shared_ptr<const MobData> unitData;
};

}  // namespace varnhold
