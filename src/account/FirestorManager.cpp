/*
 * Gives the gateway's virtual operations empty bodies, so callers can report changes
 * unconditionally and a subclass overrides just the operations it needs. Beyond that it signals a
 * successful load and builds two lists of unit data for the cloud document.
 */
#include "account/FirestorManager.h"

#include "account/owned/PlayerBaseData.h"

namespace varnhold {

void FirestorManager::BuyTower(int) {}
void FirestorManager::SellTower(int, int) {}
void FirestorManager::UpgradeTower(const PlayerTowerData&) {}
void FirestorManager::EquipTower(int, int, int) {}
void FirestorManager::UnEquipTower(int) {}
void FirestorManager::UpdateDataInFirestore(const AccountDictionary&) {}
void FirestorManager::ChangCoin() {}
void FirestorManager::ChangGems() {}
void FirestorManager::Energy(int) {}
void FirestorManager::SubtractEnergyDate(platform::DateTime, int) {}
void FirestorManager::UpgradeExperiance() {}
void FirestorManager::UnitLearn_Upgrade() {}
void FirestorManager::UnitLearnAndEquip() {}
void FirestorManager::Equip_UnequipUnit() {}
void FirestorManager::SkillUpgrade(int) {}
void FirestorManager::SetLimitedOfferLastStartTime(platform::DateTime) {}
void FirestorManager::SetLimitedOfferCount(int) {}
void FirestorManager::SetBattleResultList(const std::vector<BattleResult>&) {}
void FirestorManager::SetSpinWheelData(platform::DateTime, int) {}
void FirestorManager::SetShowSaveProgresWindow(bool) {}
void FirestorManager::FirestoreInit(const std::string&) {}
void FirestorManager::GetPlayerDataFromFirestore() {}
void FirestorManager::NewPlayer(const AccountDictionary&) {}
void FirestorManager::SetDataToFirestore(const AccountDictionary&) {}
void FirestorManager::UpdareInventoryInFirestore(const InventoryData&) {}
void FirestorManager::UpdateBase(const std::string&, const AccountDictionary&) {}
void FirestorManager::UnitRelearn() {}
void FirestorManager::SetName(const std::string&) {}
void FirestorManager::AdsChestOpen(platform::DateTime) {}
void FirestorManager::WarWindowAds() {}
void FirestorManager::DeleteDoc() {}
void FirestorManager::SetEmail(const std::string&) {}
void FirestorManager::UpdateSaveProgresWindowShowCount(int) {}
void FirestorManager::SetStartSaveProgresWindowData() {}

// Not virtual, unlike the overload taking a dictionary, which raises nothing here. A subclass that
// overrides that overload hides this one by name unless it adds a using declaration.
void FirestorManager::NewPlayer() { OnSuccessLoad.Raise(); }

// Works on its own copy of data, so callers must use the returned dictionary.
AccountDictionary FirestorManager::AllBaseMobs(AccountDictionary data, const PlayerBaseData& currentBase) {
    std::vector<int> levels;
    // Position identifies the unit, so unlearned ones must keep their place: level 2, not learned
    // and level 5 give 2, 0, 5.
    for (const auto& unit : currentBase.AllBaseMob) levels.push_back(unit->isBuyed ? unit->Level : 0);
    // Set does not split at the dot, so this is one flat key, and an earlier list under it is
    // replaced.
    data.Set("Base0.AllBaseUnits", AccountValue::IntList(levels));
    return data;
}

AccountDictionary FirestorManager::ChousenUnit(AccountDictionary data, const PlayerBaseData& currentBase) {
    // Holds ids instead of positions, in the order chosen; with no unit chosen an empty list is
    // still stored, which overwrites an earlier choice.
    std::vector<int> ids;
    for (const auto& unit : currentBase.chouenMobData) ids.push_back(unit->UnitData().idItem());
    data.Set("Base0.ChousenUnits", AccountValue::IntList(ids));
    return data;
}

}  // namespace varnhold
