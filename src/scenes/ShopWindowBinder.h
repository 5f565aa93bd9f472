#pragma once
// Binds the shop, the limited-offer popup and the purchase handler on the menu scene's built trees: the
// sections, the offer's countdown, and each pack's button to the store product it sells.
namespace varnhold {

namespace platform {
class Engine;
}

class EnergyController;
class LimitedPopupWindow;
class PurchaserEngine;
class ShopWindow;
class UIManager;

class ShopWindowBinder {
public:
    static void BindShopWindow(ShopWindow& shop);
    static void BindLimitedPopup(LimitedPopupWindow& popup, UIManager* manager);
    // The handler on its own object beside the windows; either window may be null.
    static PurchaserEngine& MakePurchaser(platform::Engine& engine, ShopWindow* shop,
                                          EnergyController* energy);
};

}  // namespace varnhold
