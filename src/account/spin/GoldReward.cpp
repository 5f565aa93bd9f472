/*
 * Pays the field's goldCount into the account wallet as coins; without an account or a wallet
 * nothing is paid.
 */
#include "account/spin/GoldReward.h"

#include "account/IAccountOwner.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"

namespace varnhold {

void GoldReward::GetReward() {
    PlayerAccount* account = IAccountOwner::AccountOf(GetEngine());
    if (!account || !account->wallet) return;
    account->wallet->AddCoin(goldCount);
}

}  // namespace varnhold
