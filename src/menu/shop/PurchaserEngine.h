#pragma once
// Grants the goods of the store's purchases: energy, coin and gem packs and the limited offer. Each payment
// is granted once, also when the store delivers it twice or again after the program ended before granting.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
struct Product;
}
class EnergyController;
class LimitedOfferShop;
class ShopWindow;

class PurchaserEngine : public platform::Behaviour {
public:
    static constexpr int energyPack = 60;

    platform::Ref<ShopWindow> shopWindow;
    platform::Ref<LimitedOfferShop> limitedOffer;
    // The menu's energy, which the energy pack fills beyond its maximum.
    platform::Ref<EnergyController> energyController;

    void PurchaseEnergy();
    void PurchaseGold(int count);
    void PurchaseGems(int count);
    void LimitedOfferPurchase();
    void PurchaseFailed(const std::string& product, const std::string& reason);

    // Takes over the store's handlers for every product it sells.
    void Start() override;
    // Purchases that arrived before the account existed are granted once it does.
    void Update() override;

private:
    void Completed(const platform::Product& product, const std::string& transactionId);
    void Grant(const platform::Product& product);
    bool AccountReady() const;
    bool AlreadyGranted(const std::string& transactionId) const;
    void RememberGranted(const std::string& transactionId);

    bool waitingForAccount = false;
};

}  // namespace varnhold
