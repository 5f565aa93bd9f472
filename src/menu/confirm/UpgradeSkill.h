#pragma once
// Raises the base's skill one level for 10 gems and one point, up to level 9.
#include "menu/confirm/ConfirmAction.h"

namespace varnhold {

class UpgradeSkill : public ConfirmAction {
public:
    static constexpr int lastUpgradableLevel = 8;

    platform::Ref<ConfirmButton> upgradeButton;
    platform::Ref<ConfirmButton> confirmButtonData;

    UpgradeSkill& SetupButton();
};

}  // namespace varnhold
