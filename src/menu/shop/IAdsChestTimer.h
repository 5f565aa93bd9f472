#pragma once
// What the shop needs of its chest section when it opens: the free chest's timer started.
namespace varnhold {

class IAdsChestTimer {
public:
    virtual ~IAdsChestTimer() = default;
    virtual void StartAdsChestTimer() = 0;
};

}  // namespace varnhold
