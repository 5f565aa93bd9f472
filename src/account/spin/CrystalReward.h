#pragma once
// A field of the wheel that pays gems.
#include "account/spin/Reward.h"

namespace varnhold {

class CrystalReward : public Reward {
public:
    int crystalCount = 0;

    void GetReward() override;
};

}  // namespace varnhold
