#pragma once
// A field of the wheel that opens a chest.
#include "account/catalogue/EconomyEnums.h"
#include "account/spin/Reward.h"

namespace varnhold {

class Chest;

class ChestReward : public Reward {
public:
    TypeChest typeChest = TypeChest::Wooden;
    platform::Ref<Chest> chest;

    void GetReward() override;
};

}  // namespace varnhold
