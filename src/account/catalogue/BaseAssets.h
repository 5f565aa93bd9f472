#pragma once
// The list of all bases; element 0 is the player's.
#include <memory>
#include <vector>

#include "account/catalogue/BaseData.h"

namespace varnhold {

using BaseAssets = std::vector<std::shared_ptr<BaseData>>;

}  // namespace varnhold
