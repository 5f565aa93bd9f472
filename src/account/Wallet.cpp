/*
 * Applies each change in a fixed order: the balance in memory, the stored value, the event, then
 * the gateway, so whatever Raise() runs finds the new balance already in place. The constructor
 * only takes the starting balances; it writes and raises nothing.
 */
#include "account/Wallet.h"

#include "account/FirestorManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace varnhold {

Wallet::Wallet(int coin, int gems, platform::PlayerPrefs* prefs, FirestorManager& gateway,
               std::function<void()> moneySound)
    : coins(coin), gemCount(gems), prefs(prefs), gateway(gateway), moneySound(std::move(moneySound)) {}

void Wallet::StoreCoin() {
    if (prefs) prefs->SetInt("Coin", coins);
}

void Wallet::StoreGems() {
    if (prefs) prefs->SetInt("Gems", gemCount);
}

void Wallet::AddCoin(int value) {
    coins += value;
    StoreCoin();
    // An empty std::function throws when called, hence the test.
    if (moneySound) moneySound();
    ChangeCoin.Raise();
    gateway.ChangCoin();
}

void Wallet::SubtractCoin(int value) {
    coins -= value;
    StoreCoin();
    ChangeCoin.Raise();
    gateway.ChangCoin();
}

void Wallet::AddGems(int value) {
    gemCount += value;
    StoreGems();
    ChangeGems.Raise();
    gateway.ChangGems();
}

void Wallet::SubtractGems(int value) {
    gemCount -= value;
    StoreGems();
    ChangeGems.Raise();
    gateway.ChangGems();
}

}  // namespace varnhold
