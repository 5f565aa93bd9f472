/*
 * Exercises the plain gateway, whose writing calls have no visible effect, and its two static
 * functions that copy a base's units into account data.
 */
#include <gtest/gtest.h>

#include "account/AccountTestCatalogue.h"
#include "account/FirestorManager.h"
#include "account/owned/PlayerBaseData.h"

namespace varnhold {
namespace {

TEST(FirestorManager, OnlyTheBaseReadersAndTheLoadReportHaveAnEffect) {
    FirestorManager gateway;
    int loads = 0;
    gateway.OnSuccessLoad.Subscribe(&gateway, nullptr, [&] { ++loads; });
    // Neither call may raise the load event; NewPlayer raises it exactly once.
    gateway.BuyTower(3);
    gateway.SetBattleResultList({BattleResult("Tone4", true)});
    EXPECT_EQ(loads, 0);
    gateway.NewPlayer();
    EXPECT_EQ(loads, 1);

    auto catalogue = testing::AccountTestCatalogue::Load();
    // Units 0 and 2 are learned, at levels 2 and 1, and both are chosen.
    PlayerBaseData base(0, *catalogue->BaseAssets[0], {2, 0, 1, 0, 0, 0, 0, 0, 0}, {2, 0});
    base.AllBaseMob[1]->Level = 4;  // a level without the learned flag does not count
    // The first result is passed into the second call, so the data must gather both lists and keep
    // the name it began with.
    AccountDictionary data = FirestorManager::AllBaseMobs(AccountDictionary{{"Name", "Ann"}}, base);
    data = FirestorManager::ChousenUnit(data, base);
    EXPECT_EQ(*data.GetText("Name"), "Ann");
    EXPECT_EQ(data.Find("Base0.AllBaseUnits")->AsIntList(), (std::vector<int>{2, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.Find("Base0.ChousenUnits")->AsIntList(), (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace varnhold
