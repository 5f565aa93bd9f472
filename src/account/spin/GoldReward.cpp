/*
 * Pays the field's coins into the account's wallet, or nothing without an app, account or wallet.
 */
#include "account/spin/GoldReward.h"

#include "account/Wallet.h"
#include "menu/App.h"

namespace varnhold {

void GoldReward::GetReward() {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount() || !app->PlayerAccount().wallet) return;
    app->PlayerAccount().wallet->AddCoin(goldCount);
}

}  // namespace varnhold
