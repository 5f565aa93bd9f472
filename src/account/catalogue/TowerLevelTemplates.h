#pragma once
// The level templates of a tower kind: element lvl - 1 is the model of level lvl.
#include <memory>
#include <vector>

#include "account/catalogue/TowerLevelModel.h"

namespace varnhold {

struct TowerLevelTemplates {
    std::vector<std::shared_ptr<const TowerLevelModel>> towerLevelTemplates;
};

}  // namespace varnhold
