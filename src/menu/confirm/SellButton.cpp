/*
 * Sets up the sale of an owned tower: the price is worked out and shown when the dialog is
 * prepared, and that same stored amount is paid out at the press.
 */
#include "menu/confirm/SellButton.h"

#include "account/PlayerAccount.h"
#include "menu/TypeConfirm.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

// A price of 55 gives 16.5 and so 16 coins; the fraction is dropped, not rounded.
int SellButton::SellPrice(int price) { return static_cast<int>(static_cast<float>(price) * sellShare); }

SellButton& SellButton::SetupButton(int id) {
    PlayerAccount* account = Account();
    if (!account || id < 0 || static_cast<size_t>(id) >= account->Inventory.size()) return *this;
    towerData = &account->Inventory[static_cast<size_t>(id)]->TowerData();
    sellPrice = SellPrice(towerData->Price());
    buyButton = Button();
    if (!buyButton) return *this;
    buyButton->SetAction(EnumName(TypeConfirm::Sell), true);
    buyButton->ShowPrice(sellPrice, buyButton->coins);
    buyButton->SetLook(buyButton->greenButton, buyButton->green);
    if (buyButton->confirmButton) buyButton->confirmButton->interactable = true;
    Arm([this, id] { Sell(id); });
    return *this;
}

// Without an account or wallet nothing happens, so a tower is not removed without a payout.
void SellButton::Sell(int id) {
    PlayerAccount* account = Account();
    if (!account || !account->wallet) return;
    account->wallet->AddCoin(sellPrice);
    account->RemoveTowerFromInventory(id);
}

}  // namespace varnhold
