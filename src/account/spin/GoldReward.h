#pragma once
// A field of the wheel that pays coins.
#include "account/spin/Reward.h"

namespace varnhold {

class GoldReward : public Reward {
public:
    int goldCount = 0;

    void GetReward() override;
};

}  // namespace varnhold
