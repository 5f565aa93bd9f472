/*
 * Sets up the confirm button on the same object for a purchase and carries the purchase out.
 * SetupButton compares the balance with the price once and arms the click only when it is covered;
 * otherwise the button turns grey and gets no action.
 */
#include "menu/confirm/BuyButton.h"

#include "account/PlayerAccount.h"
#include "account/catalogue/ItemData.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

BuyButton& BuyButton::SetupButton(const ItemData& item) {
    itemData = &item;
    buyButton = Button();
    if (!buyButton) return *this;
    buyButton->SetAction("Buy", true);
    buyButton->ShowPrice(item.Price(), buyButton->coins);
    buyButton->DefaultButton(buyButton->goldButton, buyButton->gold);
    const Wallet* wallet = Purse();
    // A balance equal to the price is enough.
    if (wallet && wallet->coin() >= item.Price())
        Arm([this] { Buy(); });
    else
        buyButton->SetLook(buyButton->grayButton, buyButton->gray);
    return *this;
}

void BuyButton::Buy() {
    PlayerAccount* account = Account();
    if (!account || !account->wallet || !itemData) return;
    account->wallet->SubtractCoin(itemData->Price());
    account->AddTowerToInventory(itemData->idItem());
}

}  // namespace varnhold
