#pragma once
// The player's whole state outside a battle: name, wallet, energy, tower inventory, bases, ad and offer
// timestamps, spin wheel and recent battle results. Filled from an account dictionary by Initialize.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountDictionary.h"
#include "account/AccountServices.h"
#include "account/BattleResult.h"
#include "account/FirestorManager.h"
#include "account/IEnergyController.h"
#include "account/IInventoryWindowView.h"
#include "account/IMenuStatsCanvas.h"
#include "account/IWarWindowView.h"
#include "account/Wallet.h"
#include "account/owned/PlayerBaseData.h"
#include "account/owned/PlayerMobData.h"
#include "account/owned/PlayerTowerData.h"
#include "platform/events/Event.h"
#include "platform/time/DateTime.h"

namespace varnhold {

class PlayerAccount {
public:
    static constexpr int StartCoinCount = 1000;
    static constexpr int StartPremiumCoinCount = 27;
    static constexpr int MaxEnergyCount = 30;
    static constexpr size_t baseCount = 4;

    using TowerList = std::vector<std::shared_ptr<PlayerTowerData>>;

    // An empty account: name "Player", nothing owned, four empty base slots.
    PlayerAccount();
    explicit PlayerAccount(AccountServices services);
    // The account reports to a gateway it may own itself, so it stays where it was made.
    PlayerAccount(const PlayerAccount&) = delete;
    PlayerAccount& operator=(const PlayerAccount&) = delete;

    // Fills the account from `userData`; the windows and the energy controller may be null until the menu
    // scene provides them. Returns false, logging why and changing nothing, when a required key is missing.
    bool Initialize(const AccountDictionary& userData, IMenuStatsCanvas* menuStatsCanvas,
                    IEnergyController* energyController, IWarWindowView* warWindow,
                    IInventoryWindowView* inventoryWindow, bool _newPlayer);
    // Why `userData` cannot initialise an account, or nothing when it can.
    std::optional<std::string> CheckUserData(const AccountDictionary& userData) const;

    // The two start layouts: the very first game, and every later one.
    AccountDictionary NewPlayer();
    AccountDictionary _NewPlayer();

    void SetPlayerData(const AccountDictionary& data);
    void PremiumStatusUpgrade() { premiumStatus = true; }
    void ChangeEnergy(int count);
    void ChangeCoins(int count);
    void ChangePremiumCoins(int count);

    void AddTowerToInventory(int id);
    void RemoveTowerFromInventory(int index);
    void UpgradeTowerInInventory(int index);
    void SetTowerPlaceOnBase(int indexTower, int indexPlace, int indexBase);
    void UpdateTowerPlaceOnBase(int indexTower, int indexPlace, int indexBase);
    void RemoveTowerFromBase(int index, int indexBase);
    std::vector<std::shared_ptr<const TowerData>> GetInventoryTowerData(
        const TowerList& playerTowerDatas) const;
    void SortingInventory();

    void AddStartBattleResult(const std::string& name);
    void SetBattleResult(bool result);
    int GetWinCount() const;

    // Tower id -> (level -> count); nothing when the stored value is not in that form.
    static std::optional<FirestorManager::InventoryData> ParseFirebaseInventory(
        const AccountValue* inventoryData);
    // Adds the parsed towers; stops at the first entry the catalogue cannot build, keeping those before it.
    bool FillInventory(const FirestorManager::InventoryData& parsed);
    std::shared_ptr<PlayerBaseData> FillBase(const AccountDictionary& base0);
    void LimitedOfferParser(const AccountDictionary& data);
    void BattleResultParser(const AccountDictionary& data);
    void SpinWheelParser(const AccountDictionary& data);

    PlayerBaseData* GetCurrentBase() const { return bases[static_cast<size_t>(currentBase)].get(); }
    const std::array<std::shared_ptr<PlayerBaseData>, baseCount>& GetAllBases() const { return bases; }
    FirestorManager& Gateway() const { return *gateway; }

    std::string NickName = "Player";
    // Nothing changes it; dialogs read it.
    int Lvl = 0;
    TowerList Inventory;
    std::vector<std::shared_ptr<PlayerMobData>> Units;

    platform::EventHandler OnInventoryChanged;
    platform::EventHandler OnCoinChanged;
    platform::EventHandler OnPremiumCoinChanged;
    platform::EventHandler OnEnergyChanged;
    platform::EventHandler OnNickNameChanged;
    platform::EventHandler OnPremiumStatusChanged;
    platform::EventHandler OnLevelChanged;

    // The account's own counters; the live balances are the wallet's and the energy controller's.
    int experiance = 0;
    int coins = 0;
    int premiumCoins = 0;
    int energy = 0;
    bool premiumStatus = false;
    bool newPlayer = false;
    std::array<std::shared_ptr<PlayerBaseData>, baseCount> bases;
    int currentBase = 0;
    // Replaced by every initialisation; shared so a holder of the old one is never left dangling.
    std::shared_ptr<Wallet> wallet;
    IEnergyController* energyController = nullptr;
    platform::DateTime adsChestOpenTime;
    platform::DateTime lastWarWindowAdsShowingTime;
    platform::DateTime limitedOfferLastStartTime;
    int limitedOfferCountEntry = 0;
    bool isInitialize = false;
    std::vector<BattleResult> battleResults;
    platform::DateTime lastSpinTime;
    int dailySpinCount = 0;

private:
    AccountDictionary StartLayout(const std::vector<int>& units, const std::vector<int>& chosen,
                                  int skillLvl);
    void ShowAccount(IWarWindowView* warWindow, IInventoryWindowView* inventoryWindow);
    void LoadStoredInventory(const AccountDictionary& userData);
    void PlaceStartTowers(bool _newPlayer);
    void PlaceStoredTowers(const AccountDictionary& base0, PlayerBaseData& base);
    void PutOnPlace(PlayerTowerData& tower, int indexPlace, int indexBase, PlayerBaseData& base);
    PlayerTowerData* InventoryTower(int index) const;
    PlayerBaseData* Base(int indexBase) const;
    std::shared_ptr<PlayerTowerData> NewTower(int id, int level) const;
    platform::DateTime Now() const;
    platform::DateTime ReadDate(const AccountDictionary& data, std::string_view key) const;
    void LogInfo(std::string_view text) const;
    void LogError(std::string_view text) const;

    AccountServices services;
    FirestorManager ownGateway;
    FirestorManager* gateway = &ownGateway;
};

}  // namespace varnhold
