/*
 * Sets up the button that takes a tower off its base. Label and look come first, so an index
 * outside the inventory leaves a labelled button without an action.
 */
#include "menu/confirm/UnEquipButton.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

UnEquipButton& UnEquipButton::SetupButton(int id, ConfirmButton& button, int) {
    buyButton = &button;
    button.SetAction("Unequip", false);
    button.HidePrice();
    button.DefaultButton(button.goldButton, button.gold);
    PlayerAccount* account = Account();
    if (!account || id < 0 || static_cast<size_t>(id) >= account->Inventory.size()) return *this;
    // The tower, not its index: the place and base are read when the button is pressed.
    std::weak_ptr<PlayerTowerData> tower = account->Inventory[static_cast<size_t>(id)];
    // The lock cannot fail here, as the inventory still holds the tower.
    towerData = &tower.lock()->TowerData();
    Arm([this, tower] {
        PlayerAccount* owner = Account();
        std::shared_ptr<PlayerTowerData> owned = tower.lock();
        // A tower that no longer exists, or one with a negative baseIndex, is left alone.
        if (owner && owned && owned->baseIndex >= 0)
            owner->RemoveTowerFromBase(owned->placePosition, owned->baseIndex);
    });
    return *this;
}

}  // namespace varnhold
