#pragma once
// One owned tower at its level, in the inventory or on a tower place of a base.
#include <memory>

#include "account/catalogue/TowerData.h"
#include "account/owned/IInventoryData.h"
#include "platform/time/DateTime.h"

namespace varnhold {

class PlayerTowerData : public IInventoryData {
public:
    // The place indices of a tower that stands on no base.
    static constexpr int noBase = -1;
    static constexpr int noPlace = -1;

    PlayerTowerData(std::shared_ptr<const varnhold::TowerData> towerData, int level, int baseIndex,
                    int placePosition);

    // Sets the level and recomputes the statistics; the efficiency keeps its value from construction.
    void UpgradeLevel(int lvl);
    // Nothing to release; present for the inventory interface.
    void Dispose() override {}

    const varnhold::TowerData& TowerData() const { return *towerData; }
    const std::shared_ptr<const varnhold::TowerData>& TowerDataPtr() const { return towerData; }

    int baseIndex = noBase;
    int placePosition = noPlace;
    int damage = 0;
    float attackSpeed = 0.0f;
    float efficiency = 0.0f;
    // When the bot may build this tower again.
    platform::DateTime botCooldown;

private:
    float ComputeEfficiency() const;

    std::shared_ptr<const varnhold::TowerData> towerData;
};

}  // namespace varnhold
