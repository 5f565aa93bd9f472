#pragma once
// The editor values of the chests and the spin wheel: the four chest prices and the wheel's fields in order.
#include <string>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "account/spin/SpinRewardType.h"

namespace varnhold {

struct WheelField {
    std::string name;
    SpinRewardType spinRewardType = SpinRewardType::Gold;
    int count = 0;                            // coins or gems
    TypeChest typeChest = TypeChest::Wooden;  // for a chest field
};

struct ChestWheelSettings {
    int woodenChestPrise = 0;
    int silverChestPrise = 0;
    int goldenChestPrise = 0;
    int legendaryChestPrise = 0;
    std::vector<WheelField> wheel;
};

}  // namespace varnhold
