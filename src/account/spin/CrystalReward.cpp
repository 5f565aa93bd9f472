/*
 * Pays the field's gems into the account's wallet, or nothing when app, account or wallet is
 * absent.
 */
#include "account/spin/CrystalReward.h"

#include "account/Wallet.h"
#include "menu/App.h"

namespace varnhold {

void CrystalReward::GetReward() {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount() || !app->PlayerAccount().wallet) return;
    app->PlayerAccount().wallet->AddGems(crystalCount);
}

}  // namespace varnhold
