#pragma once
// The player's two currencies, coins and gems; every change is written to the preferences store,
// announced and reported to the cloud-save gateway. It never refuses: callers check balances first.
#include <functional>

#include "platform/events/Event.h"

namespace varnhold {

namespace platform {
class PlayerPrefs;
}
class FirestorManager;

class Wallet {
public:
    // `prefs` may be null (nothing is written); `moneySound` plays the sound of coins coming in.
    Wallet(int coin, int gems, platform::PlayerPrefs* prefs, FirestorManager& gateway,
           std::function<void()> moneySound = {});

    int coin() const { return coins; }
    int gems() const { return gemCount; }

    void AddCoin(int value);
    void SubtractCoin(int value);
    void AddGems(int value);
    void SubtractGems(int value);

    platform::EventHandler ChangeCoin;
    platform::EventHandler ChangeGems;

private:
    void StoreCoin();
    void StoreGems();

    int coins;
    int gemCount;
    platform::PlayerPrefs* prefs;
    FirestorManager& gateway;
    std::function<void()> moneySound;
};

}  // namespace varnhold
