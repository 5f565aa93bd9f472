#pragma once
// The shop's purchase: the price in coins for a new level-1 tower.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmBuy.h"

namespace varnhold {

class ItemData;

class BuyButton : public ConfirmAction, public IConfirmBuy {
public:
    const ItemData* itemData = nullptr;
    platform::Ref<ConfirmButton> buyButton;

    BuyButton& SetupButton(const ItemData& item) override;

private:
    void Buy();
};

}  // namespace varnhold
