#pragma once
// Raises an owned tower one level for its upgrade price in gems, up to level 9.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmInventory.h"

namespace varnhold {

class UpgradeButton : public ConfirmAction, public IConfirmInventory {
public:
    static constexpr int lastUpgradableLevel = 8;

    platform::Ref<ConfirmButton> upgradeButton;
    platform::Ref<ConfirmButton> confirmButtonData;
    int priceUpgrade = 0;

    UpgradeButton& SetupButton(int id, ConfirmButton& button, int placePosition) override;

private:
    void Upgrade(int id);
};

}  // namespace varnhold
