/*
 * Tests the player account from its start layouts through initialisation to changes of towers,
 * counters and battle results. The account is given a real test catalogue, a clock that stands
 * still, and a gateway and views that write their calls into one shared list. Most tests build a
 * layout, alter it, initialise from it and then compare the inventory, the places on the base and
 * that list. Tower orders such as 1, 4, 3, 6, 2, 5 come from the catalogue's categories.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "account/AccountTestCatalogue.h"
#include "account/PlayerAccount.h"
#include "platform/log/LogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/TimeSpan.h"

namespace varnhold {
namespace {

using testing::AccountTestCatalogue;
using Calls = std::vector<std::string>;

// Everything the account tells its collaborators, in one list, so the order of the steps shows.
struct RecordingGateway : FirestorManager {
    // Holds a reference to the fixture's list, not a list of its own, so gateway and view calls
    // fall into one sequence.
    explicit RecordingGateway(Calls& calls) : calls(calls) {}
    void BuyTower(int id) override { calls.push_back(fmt::format("BuyTower {}", id)); }
    void SellTower(int id, int lvl) override { calls.push_back(fmt::format("SellTower {} {}", id, lvl)); }
    void UpgradeTower(const PlayerTowerData& t) override {
        calls.push_back(fmt::format("UpgradeTower {}", t.Level));
    }
    void EquipTower(int position, int id, int lvl) override {
        calls.push_back(fmt::format("EquipTower {} {} {}", position, id, lvl));
    }
    void UnEquipTower(int position) override { calls.push_back(fmt::format("UnEquipTower {}", position)); }
    // Writes one entry per key. Values are read as integers and the optional is dereferenced
    // unchecked, so this recorder suits integer counters alone.
    void UpdateDataInFirestore(const AccountDictionary& data) override {
        for (const auto& [key, value] : data)
            calls.push_back(fmt::format("Update {} {}", key, *value.AsInt()));
    }
    // The time is left out of the entry; the tests read it from the account instead.
    void SetLimitedOfferLastStartTime(platform::DateTime) override {
        calls.push_back("SetLimitedOfferLastStartTime");
    }
    void SetLimitedOfferCount(int count) override {
        calls.push_back(fmt::format("SetLimitedOfferCount {}", count));
    }
    void SetBattleResultList(const std::vector<BattleResult>& list) override {
        calls.push_back(fmt::format("SetBattleResultList {}", list.size()));
    }
    void SetSpinWheelData(platform::DateTime, int count) override {
        calls.push_back(fmt::format("SetSpinWheelData {}", count));
    }
    Calls& calls;
};

// One object plays all four views. Its two Initialize overloads are told apart by their
// parameters, and the prefix in the recorded text says which one ran.
struct RecordingViews : IWarWindowView, IInventoryWindowView, IMenuStatsCanvas, IEnergyController {
    explicit RecordingViews(Calls& calls) : calls(calls) {}
    void SetUserName(const std::string& name) override { calls.push_back("SetUserName " + name); }
    void StartAdsTimer(platform::DateTime time) override {
        calls.push_back("StartAdsTimer " + time.ToString());
    }
    void LvlBarDisplay() override { calls.push_back("LvlBarDisplay"); }
    void SkillDisplay() override { calls.push_back("SkillDisplay"); }
    void StartDisplay() override { calls.push_back("StartDisplay"); }
    void InitializeSpinTimer(platform::DateTime time) override {
        calls.push_back("InitializeSpinTimer " + time.ToString());
    }
    void Initialize() override { calls.push_back("Stats.Initialize"); }
    void Initialize(platform::DateTime time, int energy) override {
        calls.push_back(fmt::format("Energy.Initialize {} {}", time.ToString(), energy));
    }
    Calls& calls;
};

class PlayerAccountTest : public ::testing::Test {
protected:
    AccountServices Services() {
        // The entries go by position, so they must keep the field order of AccountServices. The
        // clock reads the fixture's member when called and does not store its value.
        return {catalogue, &gateway, &prefs, &log, [this] { return now; }, [this] { ++moneySounds; }};
    }
    bool Init(const AccountDictionary& layout, bool newPlayer) {
        // The same object goes in four times, once for each view the account expects.
        return account.Initialize(layout, &views, &views, &views, &views, newPlayer);
    }
    std::vector<int> InventoryIds() const {
        std::vector<int> ids;
        for (const auto& tower : account.Inventory) ids.push_back(tower->assetID);
        return ids;
    }
    // Lists the places by number, with -1 for an empty one, so a whole base can be compared in one
    // line.
    std::vector<int> PlaceIds() const {
        std::vector<int> ids;
        for (const auto& tower : account.GetCurrentBase()->TowersOnBase)
            ids.push_back(tower ? tower->assetID : -1);
        return ids;
    }

    // The member order counts: calls must exist before the gateway and the views that refer to it,
    // and the account comes last because Services() hands it the catalogue and the addresses of
    // the others.
    std::shared_ptr<const Catalogue> catalogue = AccountTestCatalogue::Load();
    Calls calls;
    RecordingGateway gateway{calls};
    RecordingViews views{calls};
    platform::PlayerPrefs prefs;
    platform::LogSink log;
    platform::DateTime now{2024, 5, 17, 12, 30, 0};
    int moneySounds = 0;
    PlayerAccount account{Services()};
};

TEST_F(PlayerAccountTest, StartLayoutsHoldTheStartValues) {
    // Asking for the first layout also sets this flag on the account, so it is read before and
    // after.
    EXPECT_FALSE(account.newPlayer);
    const AccountDictionary first = account.NewPlayer();
    EXPECT_TRUE(account.newPlayer);
    EXPECT_EQ(first.GetInt("Energy"), 30);
    EXPECT_EQ(first.GetInt("Coin"), 1000);
    EXPECT_EQ(first.GetInt("PremiumCoin"), 27);
    EXPECT_EQ(*first.GetText("Name"), "Player");
    EXPECT_EQ(*first.GetText("DateEnergy"), now.ToString());
    const std::string dayBefore = (now - platform::TimeSpan::FromDays(1)).ToString();
    // The advert dates lie one day back, while the energy date is the current time.
    EXPECT_EQ(*first.GetText("ADSChestOpen"), dayBefore);
    EXPECT_EQ(*first.GetText("WarWindowAds"), dayBefore);
    // The inventory is present but empty. The keys listed next are missing altogether, and
    // initialisation has to cope without them.
    EXPECT_TRUE(first.GetDictionary("Inventory")->Empty());
    for (const char* absent : {"limitedOfferTime", "BattlesResult", "SpinWheelLastSpin", "PremiumStatus"})
        EXPECT_FALSE(first.Has(absent)) << absent;
    const AccountDictionary& base = *first.GetDictionary("Base0");
    EXPECT_EQ(base.GetInt("Experiance"), 0);
    // A list entry is the unit's level, with 0 for not learned. The first layout knows unit 0 and
    // has it chosen.
    EXPECT_EQ(base.Find("AllBaseUnits")->AsIntList(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(base.Find("ChousenUnits")->AsIntList(), (std::vector<int>{0}));
    EXPECT_TRUE(base.Find("Towers")->IsNothing());
    EXPECT_EQ(base.GetInt("SkillLvl"), 0);

    // The later layout knows units 0 to 6 but chooses 1 to 6, leaving unit 0 out of the chosen
    // list.
    const AccountDictionary later = account._NewPlayer();
    const AccountDictionary& laterBase = *later.GetDictionary("Base0");
    EXPECT_EQ(laterBase.Find("AllBaseUnits")->AsIntList(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(laterBase.Find("ChousenUnits")->AsIntList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(laterBase.GetInt("SkillLvl"), 1);
}

TEST_F(PlayerAccountTest, FirstGameInitialisesInItsSeventeenSteps) {
    ASSERT_TRUE(Init(account.NewPlayer(), true));
    const std::string dayBefore = (now - platform::TimeSpan::FromDays(1)).ToString();
    // The order is part of the contract, repeated entries included. The two offer calls come first
    // because the layout has no stored offer. Tower 1 is bought before it is equipped on place 0,
    // and the spin timer gets the minimum date because no spin is stored.
    const Calls expected{"SetLimitedOfferLastStartTime",
                         "SetLimitedOfferCount 1",
                         fmt::format("Energy.Initialize {} 30", now.ToString()),
                         "SetUserName Player",
                         "StartAdsTimer " + dayBefore,
                         "SetUserName Player",
                         "Stats.Initialize",
                         "BuyTower 1",
                         "EquipTower 0 1 1",
                         "LvlBarDisplay",
                         "LvlBarDisplay",
                         "SkillDisplay",
                         "StartDisplay",
                         "SetBattleResultList 0",
                         "SetSpinWheelData 0",
                         "InitializeSpinTimer " + platform::DateTime::MinValue().ToString()};
    EXPECT_EQ(calls, expected);

    EXPECT_TRUE(account.isInitialize);
    EXPECT_EQ(account.wallet->coin(), 1000);
    EXPECT_EQ(account.wallet->gems(), 27);
    EXPECT_EQ(account.NickName, "Player");
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1}));
    // The tower's own fields and the list of places describe the same fact from two sides, so both
    // are checked here.
    EXPECT_EQ(account.Inventory[0]->Level, 1);
    EXPECT_EQ(account.Inventory[0]->baseIndex, 0);
    EXPECT_EQ(account.Inventory[0]->placePosition, 0);
    EXPECT_EQ(PlaceIds(), (std::vector<int>{1, -1, -1, -1, -1, -1}));
    const PlayerBaseData& base = *account.GetCurrentBase();
    EXPECT_TRUE(base.AllBaseMob[0]->isBuyed);
    ASSERT_EQ(base.chouenMobData.size(), 1u);
    // The chosen unit is the very entry of the full unit list, not a second copy of its data.
    EXPECT_EQ(base.chouenMobData[0], base.AllBaseMob[0]);
    EXPECT_EQ(base.unitAvailablePoint, 0);
    EXPECT_FALSE(base.skillBuyed);
    // No offer has started yet, so the time is the minimum date, while the entry count already
    // stands at 1.
    EXPECT_EQ(account.limitedOfferLastStartTime, platform::DateTime::MinValue());
    EXPECT_EQ(account.limitedOfferCountEntry, 1);
    EXPECT_EQ(account.lastSpinTime, platform::DateTime::MinValue());
    EXPECT_EQ(account.dailySpinCount, 0);
    EXPECT_EQ(account.adsChestOpenTime.ToString(), dayBefore);
}

TEST_F(PlayerAccountTest, LaterGameEquipsSixTowersInCategoryOrder) {
    ASSERT_TRUE(Init(account._NewPlayer(), false));
    // Damage 1, 4; Debuff 3, 6; Splash 2, 5.
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 4, 3, 6, 2, 5}));
    // Places are filled in inventory order, so the two lists agree and each tower's place equals
    // its index.
    EXPECT_EQ(PlaceIds(), (std::vector<int>{1, 4, 3, 6, 2, 5}));
    for (size_t i = 0; i < account.Inventory.size(); ++i) {
        EXPECT_EQ(account.Inventory[i]->Level, 1);
        EXPECT_EQ(account.Inventory[i]->placePosition, static_cast<int>(i));
    }
    const PlayerBaseData& base = *account.GetCurrentBase();
    // Units 0 to 6 are learned; 7 and 8 are not.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(base.AllBaseMob[static_cast<size_t>(i)]->isBuyed, i <= 6) << i;
    ASSERT_EQ(base.chouenMobData.size(), 6u);
    EXPECT_EQ(base.chouenMobData[0], base.AllBaseMob[1]);
    EXPECT_EQ(base.chouenMobData[5], base.AllBaseMob[6]);
    EXPECT_TRUE(base.skillBuyed);
    EXPECT_EQ(base.skillLvl, 1);
    // The points may go below zero; they are not held at 0.
    EXPECT_EQ(base.unitAvailablePoint, -7);
}

TEST_F(PlayerAccountTest, MissingRequiredKeyLeavesTheAccountAlone) {
    AccountDictionary layout = account.NewPlayer();
    // One missing key is enough to refuse the layout. The check comes before any step with an
    // effect, hence no wallet and no recorded call afterwards.
    layout.Remove("Coin");
    EXPECT_FALSE(Init(layout, true));
    EXPECT_TRUE(log.Contains("account data: key \"Coin\" must be an integer"));
    EXPECT_FALSE(account.isInitialize);
    EXPECT_EQ(account.wallet, nullptr);
    EXPECT_TRUE(calls.empty());

    layout = account.NewPlayer();
    // The unit list is given as text, which is not accepted in place of a list. The message names
    // the key together with its base.
    layout.Set("Base0", AccountDictionary{{"Experiance", 0}, {"AllBaseUnits", "1,0"}, {"ChousenUnits", 0}});
    EXPECT_FALSE(Init(layout, true));
    EXPECT_TRUE(log.Contains("key \"Base0.AllBaseUnits\" must be a list of integers"));
}

TEST_F(PlayerAccountTest, StoredInventoryAndPlacesAreRestored) {
    AccountDictionary layout = account.NewPlayer();
    // The form is tower id, then level, then count: one tower 0 at level 1 and two towers 3 at
    // level 2.
    layout.Set("Inventory",
               AccountDictionary{{"0", AccountDictionary{{"1", 1}}}, {"3", AccountDictionary{{"2", 2}}}});
    AccountDictionary base = *layout.GetDictionary("Base0");
    // Keys here are place numbers, and an entry names the tower by id and level.
    base.Set("Towers", AccountDictionary{{"4", AccountDictionary{{"ID", 3}, {"Level", 2}}},
                                         {"5", AccountDictionary{{"ID", 6}, {"Level", 1}}}});
    layout.Set("Base0", base);
    ASSERT_TRUE(Init(layout, true));
    EXPECT_EQ(gateway.inventoryData, (FirestorManager::InventoryData{{0, {{1, 1}}}, {3, {{2, 2}}}}));
    // The start tower 1 joins the stored ones. Tower 0 was restored before it and shares its
    // category, so it stands first and takes place 0.
    EXPECT_EQ(InventoryIds(), (std::vector<int>{0, 1, 3, 3}));
    // Place 4 holds the first level-2 tower 3; place 5 names a tower nobody owns and stays empty.
    EXPECT_EQ(PlaceIds(), (std::vector<int>{0, -1, -1, -1, 3, -1}));
    // Two equal towers match the stored place; the first is put there and its twin stays
    // unequipped, with base index -1.
    EXPECT_EQ(account.Inventory[2]->baseIndex, 0);
    EXPECT_EQ(account.Inventory[2]->placePosition, 4);
    EXPECT_EQ(account.Inventory[3]->baseIndex, -1);
}

TEST_F(PlayerAccountTest, DamagedStoredInventoryIsSwallowed) {
    AccountDictionary layout = account.NewPlayer();
    layout.Set("Inventory", "not an inventory");
    ASSERT_TRUE(Init(layout, true));
    // The stored part is dropped as a whole, and the account goes on with the start tower alone.
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("stored inventory is not in the tower id -> level -> count form"));

    // Tower 99 is not in the catalogue: the towers before it stay and initialisation goes on.
    layout.Set("Inventory",
               AccountDictionary{{"2", AccountDictionary{{"1", 2}}}, {"99", AccountDictionary{{"1", 1}}}});
    ASSERT_TRUE(Init(layout, true));
    // A single tower 1 shows that the second initialisation rebuilt the inventory instead of
    // adding to the first.
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 2, 2}));
    EXPECT_TRUE(account.isInitialize);
}

TEST_F(PlayerAccountTest, BattleResultsKeepTheLastTen) {
    // With no battle started there is no entry to mark, so the list stays empty and the log shows
    // its size, 0.
    account.SetBattleResult(true);
    EXPECT_TRUE(account.battleResults.empty());
    EXPECT_TRUE(log.Contains("********************* 0"));
    // Eleven battles, Bot0 to Bot10: the limit of ten pushes out the oldest, Bot0.
    for (int i = 0; i < 11; ++i) account.AddStartBattleResult(fmt::format("Bot{}", i));
    ASSERT_EQ(account.battleResults.size(), 10u);
    EXPECT_EQ(account.battleResults.front().enemyName, "Bot1");
    EXPECT_EQ(account.battleResults.back().enemyName, "Bot10");
    // A started battle counts as not won until its result is set.
    EXPECT_EQ(account.GetWinCount(), 0);
    // The result goes to the newest entry, and the whole list is reported again.
    account.SetBattleResult(true);
    EXPECT_TRUE(account.battleResults.back().battleResult);
    EXPECT_EQ(account.GetWinCount(), 1);
    EXPECT_TRUE(log.Contains("********************* 10"));
    EXPECT_EQ(calls.back(), "SetBattleResultList 10");
}

TEST_F(PlayerAccountTest, InventoryIsGroupedByCategory) {
    int changes = 0;
    account.OnInventoryChanged.Subscribe(this, nullptr, [&] { ++changes; });
    account.AddTowerToInventory(1);  // Damage
    account.AddTowerToInventory(2);  // Splash
    account.AddTowerToInventory(3);  // Debuff: after the Damage towers, before the Splash ones
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 3, 2}));
    account.AddTowerToInventory(0);  // Damage, after the Damage tower already there
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(changes, 4);
    // An unknown id is logged and changes nothing, so no event is raised either.
    account.AddTowerToInventory(42);
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(log.Contains("no tower 42 in the catalogue"));
    // The data comes in inventory order 1, 0, 3, 2, so index 2 is tower 3.
    const auto data = account.GetInventoryTowerData(account.Inventory);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[2]->Name(), "Three");
}

TEST_F(PlayerAccountTest, UnequippedTowerStaysInTheInventory) {
    ASSERT_TRUE(Init(account._NewPlayer(), false));
    // Clears what initialisation recorded, so the next comparison covers the removal alone.
    calls.clear();
    account.RemoveTowerFromBase(2, 0);
    EXPECT_EQ(calls, (Calls{"UnEquipTower 2"}));
    EXPECT_EQ(account.Inventory.size(), 6u);
    const auto& tower = account.Inventory[2];
    EXPECT_EQ(tower->assetID, 3);
    // The base index of -1 marks a tower as unequipped. Code must not judge by the place number,
    // which is left standing.
    EXPECT_EQ(tower->baseIndex, -1);
    EXPECT_EQ(tower->placePosition, 2);  // keeps its old place number
    EXPECT_EQ(PlaceIds(), (std::vector<int>{1, 4, -1, 6, 2, 5}));
    account.RemoveTowerFromBase(2, 0);  // an empty place: nothing to do
    EXPECT_EQ(calls.size(), 1u);

    account.RemoveTowerFromInventory(0);  // sold while on place 0
    // The sale is reported with id and level. Later towers move up one index in the inventory but
    // keep their places on the base.
    EXPECT_EQ(calls.back(), "SellTower 1 1");
    EXPECT_EQ(InventoryIds(), (std::vector<int>{4, 3, 6, 2, 5}));
    EXPECT_EQ(PlaceIds(), (std::vector<int>{-1, 4, -1, 6, 2, 5}));
}

TEST_F(PlayerAccountTest, EquippingOverAnOccupiedPlaceUnequipsTheOccupant) {
    ASSERT_TRUE(Init(account._NewPlayer(), false));
    account.AddTowerToInventory(0);
    // Tower 0 is a Damage tower, so it goes in after 1 and 4 and shifts the rest by one. Inventory
    // indices used before the insertion no longer hold.
    ASSERT_EQ(InventoryIds(), (std::vector<int>{1, 4, 0, 3, 6, 2, 5}));
    // Index 2 is the new tower 0, and place 0 is held by tower 1, which has to give way.
    account.SetTowerPlaceOnBase(2, 0, 0);
    EXPECT_EQ(PlaceIds(), (std::vector<int>{0, 4, 3, 6, 2, 5}));
    // The displaced tower 1 remains in the inventory but belongs to no base.
    EXPECT_EQ(account.Inventory[0]->baseIndex, -1);
    int onBase = 0;
    // Each equipped tower adds one. Seven are owned and six places are taken, so the swap left no
    // extra tower marked as equipped.
    for (const auto& tower : account.Inventory) onBase += tower->baseIndex == 0;
    EXPECT_EQ(onBase, 6);

    // Moving a tower to another place leaves no copy on its old place.
    account.UpdateTowerPlaceOnBase(1, 0, 0);
    // Tower 4 leaves place 1 for place 0 and pushes out tower 0, so place 1 is now empty.
    EXPECT_EQ(PlaceIds(), (std::vector<int>{4, -1, 3, 6, 2, 5}));
    EXPECT_EQ(account.Inventory[1]->placePosition, 0);
    EXPECT_EQ(account.Inventory[2]->baseIndex, -1);
}

TEST_F(PlayerAccountTest, UpgradesStopAtTheLastLevel) {
    account.AddTowerToInventory(1);
    calls.clear();
    // From level 1 to 9 there are eight upgrades; the last two of the ten calls do nothing and
    // report nothing.
    for (int i = 0; i < 10; ++i) account.UpgradeTowerInInventory(0);
    EXPECT_EQ(account.Inventory[0]->Level, 9);
    EXPECT_EQ(calls.size(), 8u);
    // The first report carries level 1, so the gateway is told before the level goes up.
    EXPECT_EQ(calls.front(), "UpgradeTower 1");
    EXPECT_EQ(account.Inventory[0]->damage, 11 + 3);  // 11 x 0.03 x 9 = 2.97 rounds to 3
}

TEST_F(PlayerAccountTest, CountersReportTheNewValue) {
    int coinEvents = 0;
    account.OnCoinChanged.Subscribe(this, nullptr, [&] { ++coinEvents; });
    // The argument is a difference, while the report carries the new total: 0 + 5 = 5, then 5 - 2
    // = 3.
    account.ChangeCoins(5);
    account.ChangeCoins(-2);
    account.ChangeEnergy(4);
    account.ChangePremiumCoins(7);
    EXPECT_EQ(account.coins, 3);
    EXPECT_EQ(coinEvents, 2);
    EXPECT_EQ(calls, (Calls{"Update Coin 5", "Update Coin 3", "Update Energy 4", "Update PremiumCoin 7"}));

    // Works with a few keys and reads the coins even as text. This sets the balance to 40 instead
    // of adding to it, and raises the coin event a third time.
    account.SetPlayerData(AccountDictionary{{"Name", "Ann"}, {"Coin", "40"}, {"PremiumStatus", true}});
    EXPECT_EQ(account.NickName, "Ann");
    EXPECT_EQ(account.coins, 40);
    EXPECT_TRUE(account.premiumStatus);
    EXPECT_EQ(coinEvents, 3);
}

TEST_F(PlayerAccountTest, StoredOfferResultsAndSpinAreRead) {
    AccountDictionary layout = account.NewPlayer();
    const platform::DateTime offer(2024, 5, 16, 8, 0, 0);
    const platform::DateTime spin(2024, 5, 17, 9, 15, 0);
    layout.Set("limitedOfferTime", offer.ToString());
    // The count is stored as text here and still read as the number 2.
    layout.Set("limitedOfferCountEntry", "2");
    layout.Set("SpinWheelLastSpin", spin.ToString());
    layout.Set("SpinWheelDayCount", 3);
    // Covers both forms of a result, a flag and the text "False", besides an entry that is no
    // dictionary at all.
    layout.Set("BattlesResult",
               AccountDictionary{{"0", AccountDictionary{{"Name", "Tone4"}, {"Result", true}}},
                                 {"1", AccountDictionary{{"Name", "Mart7"}, {"Result", "False"}}},
                                 {"2", "broken"},
                                 {"12", AccountDictionary{{"Name", "Late"}, {"Result", true}}}});
    ASSERT_TRUE(Init(layout, true));
    EXPECT_EQ(account.limitedOfferLastStartTime, offer);
    EXPECT_EQ(account.limitedOfferCountEntry, 2);
    EXPECT_EQ(account.lastSpinTime, spin);
    EXPECT_EQ(account.dailySpinCount, 3);
    ASSERT_EQ(account.battleResults.size(), 2u);  // entry 2 is damaged, 12 is beyond the ten read
    EXPECT_EQ(account.battleResults[1].enemyName, "Mart7");
    // Tone4 is the one win: Mart7 was lost, and the won battle under key 12 is not read.
    EXPECT_EQ(account.GetWinCount(), 1);
    EXPECT_EQ(calls.back(), "InitializeSpinTimer " + spin.ToString());
    // A stored offer is kept, so the calls that start a new one, seen in a first game, must not
    // appear.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetLimitedOfferCount 1"), 0);
}

}  // namespace
}  // namespace varnhold
