/*
 * Finds a tower's model by its one-based level.
 */
#include "account/catalogue/TowerData.h"

namespace varnhold {

std::shared_ptr<const TowerLevelModel> TowerData::GetTowerWithLvl(int lvl) const {
    const auto& levels = levelTemplates.towerLevelTemplates;
    // Rejecting levels below 1 keeps 0 from wrapping to a huge index; with nine models, 9 reads
    // index 8 and 10 gives null.
    if (lvl < 1 || static_cast<size_t>(lvl) > levels.size()) return nullptr;
    return levels[static_cast<size_t>(lvl) - 1];
}

}  // namespace varnhold
