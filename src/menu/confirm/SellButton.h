#pragma once
// Selling an owned tower for 30 % of its price in coins.
#include "menu/confirm/ConfirmAction.h"

namespace varnhold {

class TowerData;

class SellButton : public ConfirmAction {
public:
    static constexpr float sellShare = 0.3f;

    const TowerData* towerData = nullptr;
    platform::Ref<ConfirmButton> buyButton;
    int sellPrice = 0;

    // The price times 0.3 in single precision, truncated toward zero.
    static int SellPrice(int price);
    // `id` is the tower's index in the inventory.
    SellButton& SetupButton(int id);

private:
    void Sell(int id);
};

}  // namespace varnhold
