#pragma once
// The cloud-save gateway: the account and the economy report every change here, in their own order.
// It stores nothing yet; a real cloud save can be put behind these operations without touching a caller.
#include <map>
#include <string>
#include <vector>

#include "account/AccountDictionary.h"
#include "account/BattleResult.h"
#include "platform/events/Event.h"
#include "platform/time/DateTime.h"

namespace varnhold {

class Bootstrap;
class PlayerBaseData;
class PlayerTowerData;

class FirestorManager {
public:
    // Tower id -> (level -> count).
    using InventoryData = std::map<int, std::map<int, int>>;

    virtual ~FirestorManager() = default;

    virtual void BuyTower(int id);
    virtual void SellTower(int id, int lvl);
    virtual void UpgradeTower(const PlayerTowerData& tower);
    virtual void EquipTower(int position, int id, int lvl);
    virtual void UnEquipTower(int position);
    virtual void UpdateDataInFirestore(const AccountDictionary& userData);
    virtual void ChangCoin();
    virtual void ChangGems();
    virtual void Energy(int energy);
    virtual void SubtractEnergyDate(platform::DateTime time, int energy);
    virtual void UpgradeExperiance();
    virtual void UnitLearn_Upgrade();
    virtual void UnitLearnAndEquip();
    virtual void Equip_UnequipUnit();
    virtual void SkillUpgrade(int lvl);
    virtual void SetLimitedOfferLastStartTime(platform::DateTime date);
    virtual void SetLimitedOfferCount(int count);
    virtual void SetBattleResultList(const std::vector<BattleResult>& battleResults);
    virtual void SetSpinWheelData(platform::DateTime lastSpinTime, int spinCount);
    virtual void SetShowSaveProgresWindow(bool show);
    virtual void FirestoreInit(const std::string& UserId);
    virtual void GetPlayerDataFromFirestore();
    virtual void NewPlayer(const AccountDictionary& data);
    virtual void SetDataToFirestore(const AccountDictionary& userData);
    virtual void UpdareInventoryInFirestore(const InventoryData& datas);
    virtual void UpdateBase(const std::string& baseKey, const AccountDictionary& baseData);
    virtual void UnitRelearn();
    virtual void SetName(const std::string& name);
    virtual void AdsChestOpen(platform::DateTime time);
    virtual void WarWindowAds();
    virtual void DeleteDoc();
    virtual void SetEmail(const std::string& email);
    virtual void UpdateSaveProgresWindowShowCount(int count);
    virtual void SetStartSaveProgresWindowData();

    // Reports a successful load of the cloud document.
    void NewPlayer();
    // `data` with "Base0.AllBaseUnits": each unit's level when learned, else 0, in unit order.
    static AccountDictionary AllBaseMobs(AccountDictionary data, const PlayerBaseData& currentBase);
    // `data` with "Base0.ChousenUnits": the catalogue ids of the chosen units, in order.
    static AccountDictionary ChousenUnit(AccountDictionary data, const PlayerBaseData& currentBase);

    platform::EventHandler OnSuccessLoad;
    platform::EventHandler OnFailedLoad;
    // The stored inventory as the account parsed it during initialisation.
    InventoryData inventoryData;
    Bootstrap* bootstrap = nullptr;
};

}  // namespace varnhold
