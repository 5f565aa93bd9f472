#pragma once
// Raises a learned unit one level for 10 gems and one point, up to level 9.
#include "menu/confirm/ConfirmAction.h"

namespace varnhold {

class ItemData;

class UpgradeUnit : public ConfirmAction {
public:
    static constexpr int lastUpgradableLevel = 8;

    platform::Ref<ConfirmButton> buyButton;

    UpgradeUnit& SetupButton(int id, const ItemData& item);

private:
    void Upgrade(int id);
};

}  // namespace varnhold
