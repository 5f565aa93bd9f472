#pragma once
// One base of the catalogue: its units (a unit's position is its unit index) and its castle.
#include <memory>
#include <string>
#include <vector>

#include "account/catalogue/CastleData.h"
#include "account/catalogue/MobData.h"

namespace varnhold {

struct BaseData {
    std::string Name;
    std::vector<std::shared_ptr<MobData>> mobAssets;
    std::shared_ptr<CastleData> castle;
};

}  // namespace varnhold
