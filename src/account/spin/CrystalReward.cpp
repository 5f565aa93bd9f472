/*
 * Pays the field's crystalCount into the account wallet as gems; without an account or a wallet
 * nothing is paid.
 */
#include "account/spin/CrystalReward.h"

#include "account/IAccountOwner.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"

namespace varnhold {

void CrystalReward::GetReward() {
    PlayerAccount* account = IAccountOwner::AccountOf(GetEngine());
    if (!account || !account->wallet) return;
    account->wallet->AddGems(crystalCount);
}

}  // namespace varnhold
