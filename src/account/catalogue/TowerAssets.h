#pragma once
// The list of all tower kinds; a tower's id is its position here.
#include <memory>
#include <vector>

#include "account/catalogue/TowerData.h"

namespace varnhold {

struct TowerAssets {
    std::vector<std::shared_ptr<TowerData>> towerDataList;
};

}  // namespace varnhold
