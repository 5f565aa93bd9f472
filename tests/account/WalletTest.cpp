/*
 * Takes one wallet, starting at 1000 coins and 27 gems, through a gain and a loss in each
 * currency. A counting gateway, two event subscribers and a sound callback tally the effects.
 * Balances and tallies carry over from step to step, so a later expectation includes the earlier
 * changes.
 */
#include <gtest/gtest.h>

#include "account/FirestorManager.h"
#include "account/Wallet.h"
#include "platform/prefs/PlayerPrefs.h"

namespace varnhold {
namespace {

struct CountingGateway : FirestorManager {
    void ChangCoin() override { ++coinReports; }
    void ChangGems() override { ++gemReports; }
    int coinReports = 0;
    int gemReports = 0;
};

TEST(Wallet, EveryChangeIsStoredAnnouncedAndReported) {
    platform::PlayerPrefs prefs;
    CountingGateway gateway;
    int sounds = 0, coinEvents = 0, gemEvents = 0;
    Wallet wallet(1000, 27, &prefs, gateway, [&] { ++sounds; });
    wallet.ChangeCoin.Subscribe(&wallet, nullptr, [&] {
        ++coinEvents;
        EXPECT_EQ(prefs.GetInt("Coin"), wallet.coin());  // stored before it is announced
    });
    wallet.ChangeGems.Subscribe(&wallet, nullptr, [&] { ++gemEvents; });

    wallet.AddCoin(100);
    EXPECT_EQ(wallet.coin(), 1100);
    EXPECT_EQ(prefs.GetInt("Coin"), 1100);
    EXPECT_EQ(sounds, 1);
    wallet.SubtractCoin(1500);  // never refuses
    EXPECT_EQ(wallet.coin(), -400);
    // Still 1: the sound callback runs on the gain but not on the loss.
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(coinEvents, 2);
    EXPECT_EQ(gateway.coinReports, 2);

    wallet.AddGems(3);
    wallet.SubtractGems(10);
    // 27 + 3 - 10 = 20.
    EXPECT_EQ(wallet.gems(), 20);
    EXPECT_EQ(prefs.GetInt("Gems"), 20);
    EXPECT_EQ(sounds, 1);  // gems play nothing
    EXPECT_EQ(gemEvents, 2);
    EXPECT_EQ(gateway.gemReports, 2);
}

}  // namespace
}  // namespace varnhold
