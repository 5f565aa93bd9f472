/*
 * Turns completed store purchases into goods on the player's account. Start binds handlers for the
 * catalog's products; Completed then checks the saved list of granted ids, next the account, and
 * only after that grants, records and finishes the transaction. While the account is not ready the
 * transaction stays unfinished, and Update later asks the store to restore it.
 */
#include "menu/shop/PurchaserEngine.h"

#include <nlohmann/json.hpp>

#include "account/EnergyController.h"
#include "account/GameConstant.h"
#include "account/Wallet.h"
#include "menu/App.h"
#include "menu/shop/LimitedOfferShop.h"
#include "menu/shop/ShopWindow.h"
#include "platform/core/Engine.h"

namespace varnhold {

namespace {
const std::string kGrantedKey = "Store/Granted";
// Transactions are numbered in order, so the latest few are all a late duplicate can repeat.
constexpr size_t kGrantedKept = 64;

// A missing key, text that does not parse and JSON other than an array all give an empty list; the
// `false` makes the parser return a discarded value instead of throwing.
nlohmann::json GrantedList(const platform::PlayerPrefs& prefs) {
    if (!prefs.HasKey(kGrantedKey)) return nlohmann::json::array();
    nlohmann::json list = nlohmann::json::parse(prefs.GetString(kGrantedKey), nullptr, false);
    return list.is_array() ? list : nlohmann::json::array();
}
}  // namespace

void PurchaserEngine::Start() {
    platform::PurchaseService& store = GetEngine().Purchases();
    // The handlers stay with the store, so they hold a Ref that can be tested rather than a bare
    // `this`.
    const platform::Ref<PurchaserEngine> self(this);
    for (const platform::Product& product : store.catalog().products())
        store.Bind(
            product.id,
            [self](const platform::Product& bought, const std::string& transactionId) {
                // A handler left from a closed menu grants nothing; the transaction waits for the next one.
                if (PurchaserEngine* alive = self.Get()) alive->Completed(bought, transactionId);
            },
            [self](const std::string& id, const std::string& reason) {
                if (PurchaserEngine* alive = self.Get()) alive->PurchaseFailed(id, reason);
            });
}

void PurchaserEngine::Update() {
    if (!waitingForAccount || !AccountReady()) return;
    // Cleared before the call, because a redelivery that still finds no ready account sets it
    // again in Completed.
    waitingForAccount = false;
    GetEngine().Purchases().RestoreUnfinished();
}

void PurchaserEngine::Completed(const platform::Product& product, const std::string& transactionId) {
    platform::PurchaseService& store = GetEngine().Purchases();
    // A repeated delivery grants nothing but is still finished, and this works even before the
    // account is ready.
    if (AlreadyGranted(transactionId)) {
        store.FinishTransaction(transactionId);
        return;
    }
    if (!AccountReady()) {
        // Kept unfinished by the store: granted as soon as the account is filled.
        waitingForAccount = true;
        return;
    }
    Grant(product);
    // Recorded before finishing, so a delivery repeated after this point is caught by
    // AlreadyGranted.
    RememberGranted(transactionId);
    store.FinishTransaction(transactionId);
}

// Only gold and gems use the product's count; energy and the limited offer grant amounts fixed by
// constants.
void PurchaserEngine::Grant(const platform::Product& product) {
    switch (product.kind) {
        case platform::ProductKind::Energy:
            PurchaseEnergy();
            break;
        case platform::ProductKind::Gold:
            PurchaseGold(product.count);
            break;
        case platform::ProductKind::Gems:
            PurchaseGems(product.count);
            break;
        case platform::ProductKind::LimitedOffer:
            LimitedOfferPurchase();
            break;
    }
}

bool PurchaserEngine::AccountReady() const {
    const App* app = App::Instance(GetEngine());
    return app && app->HasAccount() && app->PlayerAccount().wallet && energyController;
}

bool PurchaserEngine::AlreadyGranted(const std::string& transactionId) const {
    for (const nlohmann::json& id : GrantedList(GetEngine().Prefs()))
        if (id.is_string() && id.get<std::string>() == transactionId) return true;
    return false;
}

void PurchaserEngine::RememberGranted(const std::string& transactionId) {
    platform::PlayerPrefs& prefs = GetEngine().Prefs();
    nlohmann::json list = GrantedList(prefs);
    list.push_back(transactionId);
    // The oldest id sits at the front: adding a 65th drops the first and leaves 64.
    if (list.size() > kGrantedKept) list.erase(list.begin());
    prefs.SetString(kGrantedKey, list.dump());
}

void PurchaserEngine::PurchaseEnergy() {
    // Completed has checked this already, but the method is public and uses both the controller
    // and the app unguarded below.
    if (!AccountReady()) return;
    energyController->AddEnergy(energyPack);
    App::Instance(GetEngine())->PlayerAccount().PremiumStatusUpgrade();
}

void PurchaserEngine::PurchaseGold(int count) {
    if (!AccountReady()) return;
    PlayerAccount& account = App::Instance(GetEngine())->PlayerAccount();
    account.wallet->AddCoin(count);
    account.PremiumStatusUpgrade();
}

void PurchaserEngine::PurchaseGems(int count) {
    if (!AccountReady()) return;
    PlayerAccount& account = App::Instance(GetEngine())->PlayerAccount();
    account.wallet->AddGems(count);
    account.PremiumStatusUpgrade();
}

void PurchaserEngine::LimitedOfferPurchase() {
    if (!AccountReady()) return;
    PlayerAccount& account = App::Instance(GetEngine())->PlayerAccount();
    account.wallet->AddGems(GameConstant::limitedOfferGems);
    account.wallet->AddCoin(GameConstant::limitedOfferGold);
    account.PremiumStatusUpgrade();
    // Moving the start back by the offer's running time ends it at once.
    account.limitedOfferLastStartTime =
        GetEngine().Now() - platform::TimeSpan::FromHours(GameConstant::offerTime);
    // An open shop changes its offer section at once; a closed one works from the moved start time
    // when it next opens.
    if (shopWindow && shopWindow->isActive() && limitedOffer) limitedOffer->Purchese();
}

void PurchaserEngine::PurchaseFailed(const std::string&, const std::string&) {}

}  // namespace varnhold
