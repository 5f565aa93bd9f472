/*
 * Builds the player's account from an account dictionary, stored or freshly made, and then applies
 * changes to it and reports them to a gateway. Initialize checks the required keys first, then
 * fills wallet, dates, inventory and base in an order the later steps rely on. A placed tower is
 * shared between Inventory and a place on a base, and also records its own base and place, so the
 * placing and removing methods have to update both sides. Callers name a tower by its position in
 * Inventory, which SortingInventory may shift after a change.
 */
#include "account/PlayerAccount.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "account/GameConstant.h"
#include "account/catalogue/CatalogueLoader.h"
#include "platform/log/LogSink.h"
#include "platform/time/TimeSpan.h"

namespace varnhold {

namespace {

// Start layouts: one level per unit of the player's base (0 = not learned) and the chosen unit indices.
const std::vector<int> firstGameUnits{1, 0, 0, 0, 0, 0, 0, 0, 0};
// Holds indices into the unit list above: only unit 0 is learned there, so only unit 0 can be
// chosen.
const std::vector<int> firstGameChosen{0};
// Units 0 to 6 are learned at level 1; the choice below takes 1 to 6 and leaves unit 0 out.
const std::vector<int> laterGameUnits{1, 1, 1, 1, 1, 1, 1, 0, 0};
const std::vector<int> laterGameChosen{1, 2, 3, 4, 5, 6};

// A damaged document must not make the account build millions of towers.
constexpr int maxStoredTowerCount = 10000;

// Accepts a text only if the whole of it is one int: "12" gives 12, while "12a", " 3", "+3", an
// empty text and an overflowing number give nothing. "-3" does parse, so callers must check the
// range themselves.
std::optional<int> ParseKey(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Tests without logging, so CheckUserData can word the problem itself; ReadDate later parses the
// same text again.
bool IsDate(const AccountDictionary& data, std::string_view key) {
    const std::string* text = data.GetText(key);
    return text && platform::DateTime::Parse(*text).has_value();
}

}  // namespace

PlayerAccount::PlayerAccount() = default;

// The gateway pointer starts at the account's own gateway and is replaced only by a non-null one,
// which is why the methods below use it unchecked. A supplied gateway is not owned and must
// outlive the account.
PlayerAccount::PlayerAccount(AccountServices accountServices) : services(std::move(accountServices)) {
    if (services.gateway) gateway = services.gateway;
}

// Without a clock the time is the minimum date, a case StartLayout has to allow for when it
// subtracts a day.
platform::DateTime PlayerAccount::Now() const {
    return services.clock ? services.clock() : platform::DateTime::MinValue();
}

void PlayerAccount::LogInfo(std::string_view text) const {
    if (services.log) services.log->Info(text);
}

void PlayerAccount::LogError(std::string_view text) const {
    if (services.log) services.log->Error(text);
}

// A missing key and an unreadable text end the same way. For the three dates CheckUserData
// requires, the fallback is not reached during Initialize; it serves the optional offer and spin
// dates.
platform::DateTime PlayerAccount::ReadDate(const AccountDictionary& data, std::string_view key) const {
    const std::string* text = data.GetText(key);
    auto date = text ? platform::DateTime::Parse(*text) : std::nullopt;
    if (date) return *date;
    LogError(fmt::format("account data: key \"{}\" is not a date-time text; using the minimum date", key));
    return platform::DateTime::MinValue();
}

// Returns the first problem found, not a list of them. What passes here is what lets Initialize
// and FillBase dereference their values and the catalogue's first base without further tests.
// Inventory, towers, skill level, offer, battle results and spin data are left out, because their
// readers cope with absent or damaged values.
std::optional<std::string> PlayerAccount::CheckUserData(const AccountDictionary& userData) const {
    const auto* catalogue = services.catalogue.get();
    if (!catalogue || catalogue->BaseAssets.empty() || !catalogue->BaseAssets.front())
        return std::string("account: no catalogue with the player's base to build the account from");
    for (const char* key : {"Energy", "Coin", "PremiumCoin"})
        if (!userData.GetInt(key)) return fmt::format("account data: key \"{}\" must be an integer", key);
    for (const char* key : {"DateEnergy", "ADSChestOpen", "WarWindowAds"})
        if (!IsDate(userData, key))
            return fmt::format("account data: key \"{}\" must be a date-time text", key);
    if (!userData.GetText("Name")) return std::string("account data: key \"Name\" must be a text");
    const AccountDictionary* base0 = userData.GetDictionary("Base0");
    if (!base0) return std::string("account data: key \"Base0\" must be a dictionary");
    if (!base0->GetInt("Experiance"))
        return std::string("account data: key \"Base0.Experiance\" must be an integer");
    for (const char* key : {"AllBaseUnits", "ChousenUnits"}) {
        const AccountValue* list = base0->Find(key);
        if (!list || !list->AsIntList())
            return fmt::format("account data: key \"Base0.{}\" must be a list of integers", key);
    }
    return std::nullopt;
}

bool PlayerAccount::Initialize(const AccountDictionary& userData, IMenuStatsCanvas* menuStatsCanvas,
                               IEnergyController* controller, IWarWindowView* warWindow,
                               IInventoryWindowView* inventoryWindow, bool _newPlayer) {
    // Must stay ahead of the first write: a rejected dictionary then leaves the account as it was,
    // and the unchecked dereferences below depend on it.
    if (auto problem = CheckUserData(userData)) {
        LogError(*problem);
        return false;
    }
    // LoadStoredInventory appends, so without this a second initialisation would keep the towers
    // of the first.
    Inventory.clear();
    energyController = controller;
    currentBase = 0;
    LimitedOfferParser(userData);
    // This is a new object, so subscriptions to the previous wallet's events do not carry over; a
    // display has to follow the new one.
    wallet = std::make_shared<Wallet>(*userData.GetInt("Coin"), *userData.GetInt("PremiumCoin"),
                                      services.prefs, *gateway, services.moneySound);
    if (energyController)
        energyController->Initialize(ReadDate(userData, "DateEnergy"), *userData.GetInt("Energy"));
    lastWarWindowAdsShowingTime = ReadDate(userData, "WarWindowAds");
    adsChestOpenTime = ReadDate(userData, "ADSChestOpen");
    NickName = *userData.GetText("Name");
    ShowAccount(warWindow, inventoryWindow);
    // Has to precede FillBase, which puts a stored tower on a place only if it finds that tower in
    // Inventory.
    LoadStoredInventory(userData);
    bases[0] = FillBase(*userData.GetDictionary("Base0"));
    SortingInventory();
    if (menuStatsCanvas) menuStatsCanvas->Initialize();
    AddTowerToInventory(1);
    PlaceStartTowers(_newPlayer);
    if (warWindow) warWindow->LvlBarDisplay();
    if (inventoryWindow) inventoryWindow->LvlBarDisplay();
    if (warWindow) warWindow->SkillDisplay();
    // Set before StartDisplay, so whatever that call runs already finds the flag true. Battle
    // results and spin data are read only afterwards, so StartDisplay must not count on them.
    isInitialize = true;
    if (warWindow) warWindow->StartDisplay();
    BattleResultParser(userData);
    SpinWheelParser(userData);
    // Needs the date SpinWheelParser has just set.
    if (warWindow) warWindow->InitializeSpinTimer(lastSpinTime);
    return true;
}

// Reads the members, not the dictionary, so Initialize must set NickName and the ad date before
// calling it. Either window may be null.
void PlayerAccount::ShowAccount(IWarWindowView* warWindow, IInventoryWindowView* inventoryWindow) {
    if (warWindow) {
        warWindow->SetUserName(NickName);
        warWindow->StartAdsTimer(lastWarWindowAdsShowingTime);
    }
    if (inventoryWindow) inventoryWindow->SetUserName(NickName);
}

void PlayerAccount::LoadStoredInventory(const AccountDictionary& userData) {
    // A damaged stored inventory is not worth losing the account over: what could be added stays.
    auto parsed = ParseFirebaseInventory(userData.Find("Inventory"));
    // The form is judged as a whole: one malformed entry discards the stored inventory. A
    // well-formed one that names an unknown tower still keeps the towers built before it.
    if (!parsed) {
        LogError("account data: the stored inventory is not in the tower id -> level -> count form; ignored");
        return;
    }
    // The gateway receives the counts as stored, before any tower is built, so entries the
    // catalogue cannot build are included.
    gateway->inventoryData = *parsed;
    if (!FillInventory(*parsed))
        LogError("account data: the stored inventory names a tower the catalogue lacks");
}

void PlayerAccount::PlaceStartTowers(bool _newPlayer) {
    if (_newPlayer) {
        // With nothing stored, tower 1, which Initialize has just added, is the only tower and so
        // has index 0.
        SetTowerPlaceOnBase(0, 0, 0);
        return;
    }
    // Together with tower 1 from Initialize, ids 2 to 6 make six start towers, one for each of the
    // places 0 to 5.
    for (int id = 2; id <= 6; ++id) AddTowerToInventory(id);
    // Every add sorts, so position i is the i-th start tower in category order.
    for (int i = 0; i < PlayerBaseData::placeCount; ++i) SetTowerPlaceOnBase(i, i, 0);
}

// Produces the same form as a stored account, so a new player passes through CheckUserData and
// Initialize like any other. The keys for the limited offer, battle results and spin wheel are
// absent on purpose of form: their parsers then take the branch that sets first values and sends
// them to the gateway.
AccountDictionary PlayerAccount::StartLayout(const std::vector<int>& units, const std::vector<int>& chosen,
                                             int skillLvl) {
    static_assert(CatalogueLoader::playerBaseUnitCount == 9, "the start layouts list nine units");
    // A side effect of merely asking for a layout: the account counts as new from here, before
    // Initialize has run.
    newPlayer = true;
    const platform::DateTime now = Now();
    const auto day = platform::TimeSpan::FromDays(1);
    // Without a clock, now is the minimum date and taking a day off would fall below it, so the
    // result stops at the minimum.
    const auto dayBefore = now.Ticks() >= day.Ticks() ? now - day : platform::DateTime::MinValue();
    AccountDictionary base0{{"Experiance", 0},
                            {"AllBaseUnits", AccountValue::IntList(units)},
                            {"ChousenUnits", AccountValue::IntList(chosen)},
                            {"Towers", AccountValue()},
                            {"SkillLvl", skillLvl}};
    return AccountDictionary{{"Energy", MaxEnergyCount},
                             {"DateEnergy", now.ToString()},
                             {"Coin", StartCoinCount},
                             {"PremiumCoin", StartPremiumCoinCount},
                             {"Name", "Player"},
                             {"Inventory", AccountDictionary()},
                             {"ADSChestOpen", dayBefore.ToString()},
                             {"WarWindowAds", dayBefore.ToString()},
                             {"Base0", std::move(base0)}};
}

// One learned unit and skill level 0, so FillBase leaves the skill not bought.
AccountDictionary PlayerAccount::NewPlayer() { return StartLayout(firstGameUnits, firstGameChosen, 0); }

// Seven learned units and skill level 1, so FillBase marks the skill as bought and takes one point
// off the available ones.
AccountDictionary PlayerAccount::_NewPlayer() { return StartLayout(laterGameUnits, laterGameChosen, 1); }

// A partial update: a key that is absent or of the wrong type leaves its member alone. The values
// are only taken over, not sent to the gateway, and experience and premium status change without
// an event.
void PlayerAccount::SetPlayerData(const AccountDictionary& data) {
    if (const std::string* name = data.GetText("Name")) {
        NickName = *name;
        OnNickNameChanged.Raise();
    }
    if (auto value = data.GetInt("Experiance")) experiance = *value;
    if (auto value = data.GetInt("Coin")) {
        coins = *value;
        OnCoinChanged.Raise();
    }
    if (auto value = data.GetInt("PremiumCoin")) {
        premiumCoins = *value;
        OnPremiumCoinChanged.Raise();
    }
    if (auto value = data.GetBool("PremiumStatus")) premiumStatus = *value;
}

// The count is signed, and the gateway gets the new total, not the difference: with 20 stored, a
// count of -5 sends 15. Listeners run before the gateway is told. The coin methods below work the
// same way.
void PlayerAccount::ChangeEnergy(int count) {
    energy += count;
    OnEnergyChanged.Raise();
    gateway->UpdateDataInFirestore(AccountDictionary{{"Energy", energy}});
}

void PlayerAccount::ChangeCoins(int count) {
    coins += count;
    OnCoinChanged.Raise();
    gateway->UpdateDataInFirestore(AccountDictionary{{"Coin", coins}});
}

void PlayerAccount::ChangePremiumCoins(int count) {
    premiumCoins += count;
    OnPremiumCoinChanged.Raise();
    gateway->UpdateDataInFirestore(AccountDictionary{{"PremiumCoin", premiumCoins}});
}

// Here an id is a position in the catalogue's tower list. Returns null without a catalogue, for an
// id out of range and for an empty slot. The level is not checked, so callers must pass a valid
// one; the new tower stands on no base.
std::shared_ptr<PlayerTowerData> PlayerAccount::NewTower(int id, int level) const {
    if (!services.catalogue || id < 0) return nullptr;
    const auto& towers = services.catalogue->TowerAssets.towerDataList;
    if (static_cast<size_t>(id) >= towers.size() || !towers[static_cast<size_t>(id)]) return nullptr;
    return std::make_shared<PlayerTowerData>(towers[static_cast<size_t>(id)], level, PlayerTowerData::noBase,
                                             PlayerTowerData::noPlace);
}

// The pointer is not owning. It survives a sort, which moves only the shared pointers, but not
// necessarily the tower's removal from Inventory.
PlayerTowerData* PlayerAccount::InventoryTower(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Inventory.size()) return nullptr;
    return Inventory[static_cast<size_t>(index)].get();
}

// Null also means a slot that was not filled; Initialize fills only slot 0.
PlayerBaseData* PlayerAccount::Base(int indexBase) const {
    if (indexBase < 0 || static_cast<size_t>(indexBase) >= bases.size()) return nullptr;
    return bases[static_cast<size_t>(indexBase)].get();
}

void PlayerAccount::AddTowerToInventory(int id) {
    auto tower = NewTower(id, 1);
    if (!tower) {
        LogError(fmt::format("account: no tower {} in the catalogue to add", id));
        return;
    }
    // Reached only once the tower could be built, so the gateway is not told of one the account
    // does not get.
    gateway->BuyTower(id);
    Inventory.push_back(std::move(tower));
    // Listeners run before the sort and see the new tower at the end, so they should not hold on
    // to its index.
    OnInventoryChanged.Raise();
    SortingInventory();
}

void PlayerAccount::RemoveTowerFromInventory(int index) {
    PlayerTowerData* tower = InventoryTower(index);
    if (!tower) return;
    gateway->SellTower(tower->assetID, tower->Level);
    // This copy keeps the tower alive after the erase, when Inventory no longer holds it and the
    // raw pointer above could dangle.
    const auto owned = Inventory[static_cast<size_t>(index)];
    Inventory.erase(Inventory.begin() + index);
    PlayerBaseData* base = GetCurrentBase();
    // Empties the place only if it still holds this very tower, since a recorded position alone
    // can be out of date. Without this step the base would go on holding a tower that is disposed
    // of just below.
    if (owned->baseIndex == 0 && base && owned->placePosition >= 0 &&
        owned->placePosition < PlayerBaseData::placeCount &&
        base->TowersOnBase[static_cast<size_t>(owned->placePosition)] == owned)
        base->TowersOnBase[static_cast<size_t>(owned->placePosition)] = nullptr;
    owned->Dispose();
    OnInventoryChanged.Raise();
    SortingInventory();
}

void PlayerAccount::UpgradeTowerInInventory(int index) {
    PlayerTowerData* tower = InventoryTower(index);
    // Level 9 is the last one with a model; a tenth would leave the battle nothing to build.
    if (!tower || tower->Level >= GameConstant::maxTowerLvl) return;
    // The gateway sees the tower before its level rises: for an upgrade from 3 to 4 it is handed
    // level 3.
    gateway->UpgradeTower(*tower);
    tower->UpgradeLevel(tower->Level + 1);
    OnInventoryChanged.Raise();
    SortingInventory();
}

// Example: tower A stands on place 2 and moves to place 4, held by B. Place 2 is emptied, B is
// marked as on no base, A records place 4, and place 4 takes A. Putting A on its own place empties
// and refills it, displacing nobody. Callers must have checked indexPlace.
void PlayerAccount::PutOnPlace(PlayerTowerData& tower, int indexPlace, int indexBase, PlayerBaseData& base) {
    auto& places = base.TowersOnBase;
    // A place shares ownership, so the shared pointer that belongs to the plain reference has to
    // be looked up.
    const auto owned = std::find_if(Inventory.begin(), Inventory.end(),
                                    [&tower](const auto& item) { return item.get() == &tower; });
    // The tower leaves its old place on this base, and a tower it displaces goes back to the inventory:
    // otherwise one tower would stand twice, or a displaced one would count as standing nowhere.
    if (tower.baseIndex == indexBase && tower.placePosition >= 0 &&
        tower.placePosition < PlayerBaseData::placeCount &&
        places[static_cast<size_t>(tower.placePosition)].get() == &tower)
        places[static_cast<size_t>(tower.placePosition)] = nullptr;
    auto& place = places[static_cast<size_t>(indexPlace)];
    // The displaced tower keeps its old placePosition; baseIndex alone tells whether a tower is
    // free.
    if (place && place.get() != &tower) place->baseIndex = PlayerTowerData::noBase;
    tower.baseIndex = indexBase;
    tower.placePosition = indexPlace;
    place = owned != Inventory.end() ? *owned : nullptr;
}

// An index or place out of range, or a base slot that is empty, is ignored before the gateway
// hears of anything. Sorting comes before the event here, so listeners see the final order.
void PlayerAccount::SetTowerPlaceOnBase(int indexTower, int indexPlace, int indexBase) {
    PlayerTowerData* tower = InventoryTower(indexTower);
    PlayerBaseData* base = Base(indexBase);
    if (!tower || !base || indexPlace < 0 || indexPlace >= PlayerBaseData::placeCount) return;
    gateway->EquipTower(indexPlace, tower->assetID, tower->Level);
    PutOnPlace(*tower, indexPlace, indexBase, *base);
    SortingInventory();
    OnInventoryChanged.Raise();
}

// The same placement as SetTowerPlaceOnBase but without gateway, sort or event, so a caller that
// needs those must see to them.
void PlayerAccount::UpdateTowerPlaceOnBase(int indexTower, int indexPlace, int indexBase) {
    PlayerTowerData* tower = InventoryTower(indexTower);
    PlayerBaseData* base = Base(indexBase);
    if (!tower || !base || indexPlace < 0 || indexPlace >= PlayerBaseData::placeCount) return;
    PutOnPlace(*tower, indexPlace, indexBase, *base);
}

// Unlike in the inventory methods, index is a place on the base. The tower itself stays in
// Inventory and becomes free to place again.
void PlayerAccount::RemoveTowerFromBase(int index, int indexBase) {
    PlayerBaseData* base = Base(indexBase);
    if (!base || index < 0 || index >= PlayerBaseData::placeCount) return;
    // A reference to the slot itself, so clearing it below empties the place; the tower must be
    // marked free before that, while the slot still points to it.
    auto& place = base->TowersOnBase[static_cast<size_t>(index)];
    if (!place) return;
    gateway->UnEquipTower(index);
    place->baseIndex = PlayerTowerData::noBase;  // placePosition keeps the old place
    place = nullptr;
    SortingInventory();
    OnInventoryChanged.Raise();
}

// Matches by idItem, not by list position as NewTower does. The result follows the order of the
// argument and keeps repeats: two owned towers with the same id give two entries. An id the
// catalogue lacks adds nothing.
std::vector<std::shared_ptr<const TowerData>> PlayerAccount::GetInventoryTowerData(
    const TowerList& playerTowerDatas) const {
    std::vector<std::shared_ptr<const TowerData>> result;
    if (!services.catalogue) return result;
    for (const auto& owned : playerTowerDatas)
        for (const auto& data : services.catalogue->TowerAssets.towerDataList)
            if (owned && data && data->idItem() == owned->assetID) result.push_back(data);
    return result;
}

// Makes one pass over Inventory per category, in the order of the enum's names. Towers of one
// category keep their relative order, so sorting again moves nothing, which PlaceStartTowers
// relies on while it places by index. A category missing from those names would drop its towers
// from Inventory.
void PlayerAccount::SortingInventory() {
    TowerList sorted;
    sorted.reserve(Inventory.size());
    for (const auto& name : EnumNames<CategoriesTower>::names) {
        const auto category = *ParseEnum<CategoriesTower>(name);
        for (const auto& tower : Inventory)
            if (tower->TowerData().CategoriesTower() == category) sorted.push_back(tower);
    }
    Inventory = std::move(sorted);
}

// Entries run from oldest to newest; with ten present, the first goes before the new one is
// appended. A battle starts out as not won, so until SetBattleResult says otherwise GetWinCount
// leaves it out.
void PlayerAccount::AddStartBattleResult(const std::string& name) {
    if (static_cast<int>(battleResults.size()) >= GameConstant::battleResultListCount)
        battleResults.erase(battleResults.begin());
    battleResults.emplace_back(name, false);
    gateway->SetBattleResultList(battleResults);
}

// Writes to the newest entry, so AddStartBattleResult must have been called for this battle first.
// With an empty list nothing is changed, but the list is still sent.
void PlayerAccount::SetBattleResult(bool result) {
    LogInfo(fmt::format("********************* {}", battleResults.size()));
    if (!battleResults.empty()) battleResults.back().battleResult = result;
    gateway->SetBattleResultList(battleResults);
}

int PlayerAccount::GetWinCount() const {
    return static_cast<int>(std::count_if(battleResults.begin(), battleResults.end(),
                                          [](const BattleResult& entry) { return entry.battleResult; }));
}

// Example: {"3": {"1": 2}} means two towers of id 3 at level 1. An absent or empty value is a
// valid, empty inventory; only a wrong form gives nothing. Ranges are left to FillInventory.
std::optional<FirestorManager::InventoryData> PlayerAccount::ParseFirebaseInventory(
    const AccountValue* inventoryData) {
    FirestorManager::InventoryData parsed;
    if (!inventoryData || inventoryData->IsNothing()) return parsed;
    const AccountDictionary* towers = inventoryData->AsDictionary();
    if (!towers) return std::nullopt;
    for (const auto& [idText, levelsValue] : *towers) {
        auto id = ParseKey(idText);
        const AccountDictionary* levels = levelsValue.AsDictionary();
        if (!id || !levels) return std::nullopt;
        for (const auto& [levelText, countValue] : *levels) {
            auto level = ParseKey(levelText);
            auto count = countValue.AsInt();
            if (!level || !count) return std::nullopt;
            parsed[*id][*level] = *count;
        }
    }
    return parsed;
}

bool PlayerAccount::FillInventory(const FirestorManager::InventoryData& parsed) {
    for (const auto& [id, levels] : parsed) {
        for (const auto& [level, count] : levels) {
            // The limit applies per id and level, not to the total. A count of zero or less passes
            // and adds no tower.
            if (level < 1 || level > GameConstant::maxTowerLvl || count > maxStoredTowerCount) return false;
            for (int i = 0; i < count; ++i) {
                auto tower = NewTower(id, level);
                if (!tower) return false;
                Inventory.push_back(std::move(tower));
            }
        }
    }
    return true;
}

// Needs a catalogue whose first base is set, which CheckUserData ensures, and an Inventory already
// loaded. Unit lists that are missing or malformed become empty ones.
std::shared_ptr<PlayerBaseData> PlayerAccount::FillBase(const AccountDictionary& base0) {
    const int battleCount = base0.GetInt("Experiance").value_or(0);
    const AccountValue* levels = base0.Find("AllBaseUnits");
    const AccountValue* chosen = base0.Find("ChousenUnits");
    auto base = std::make_shared<PlayerBaseData>(
        battleCount, *services.catalogue->BaseAssets.front(),
        levels ? levels->AsIntList().value_or(std::vector<int>{}) : std::vector<int>{},
        chosen ? chosen->AsIntList().value_or(std::vector<int>{}) : std::vector<int>{});
    if (base0.Has("SkillLvl")) {
        if (auto skill = base0.GetInt("SkillLvl")) {
            base->skillLvl = *skill;
            // The level is paid for in points: a stored level of 2 leaves two fewer available.
            // Level 0 costs nothing and does not count as bought.
            base->unitAvailablePoint -= *skill;
            if (*skill > 0) base->skillBuyed = true;
        } else {
            LogError("account data: key \"Base0.SkillLvl\" is not an integer; ignored");
        }
    }
    PlaceStoredTowers(base0, *base);
    return base;
}

// Gives a stored place an owned tower with the same id and level. A damaged entry is logged and
// skipped, so the remaining places are still read.
void PlayerAccount::PlaceStoredTowers(const AccountDictionary& base0, PlayerBaseData& base) {
    const AccountDictionary* towers = base0.GetDictionary("Towers");
    if (!towers) return;  // nothing stored: every place stays empty
    for (const auto& [placeText, entry] : *towers) {
        auto place = ParseKey(placeText);
        const AccountDictionary* tower = entry.AsDictionary();
        auto id = tower ? tower->GetInt("ID") : std::nullopt;
        auto level = tower ? tower->GetInt("Level") : std::nullopt;
        if (!place || *place < 0 || *place >= PlayerBaseData::placeCount || !id || !level) {
            LogError(
                fmt::format("account data: stored tower place \"{}\" is not a place 0 to 5 with an ID and "
                            "a Level; ignored",
                            placeText));
            continue;
        }
        const int wantedId = *id;
        const int wantedLevel = *level;
        // Only a tower on no base qualifies, so one tower cannot fill two places: if two places
        // ask for id 3 at level 2 and one such tower is owned, the first place read gets it and
        // the other stays empty.
        auto free = std::find_if(Inventory.begin(), Inventory.end(), [&](const auto& owned) {
            return owned->assetID == wantedId && owned->Level == wantedLevel &&
                   owned->baseIndex == PlayerTowerData::noBase;
        });
        if (free == Inventory.end()) continue;  // no such tower owned: the place stays empty
        (*free)->baseIndex = 0;
        (*free)->placePosition = *place;
        base.TowersOnBase[static_cast<size_t>(*place)] = *free;
    }
}

void PlayerAccount::LimitedOfferParser(const AccountDictionary& data) {
    // The presence of this key alone decides whether an offer was stored; a damaged count then
    // falls back to 1 without starting over.
    if (data.Has("limitedOfferTime")) {
        limitedOfferLastStartTime = ReadDate(data, "limitedOfferTime");
        auto count = data.GetInt("limitedOfferCountEntry");
        if (!count) LogError("account data: key \"limitedOfferCountEntry\" is not an integer; using 1");
        limitedOfferCountEntry = count.value_or(1);
        return;
    }
    gateway->SetLimitedOfferLastStartTime(Now());
    gateway->SetLimitedOfferCount(1);
    limitedOfferLastStartTime = platform::DateTime::MinValue();
    limitedOfferCountEntry = 1;
}

void PlayerAccount::BattleResultParser(const AccountDictionary& data) {
    if (!data.Has("BattlesResult")) {
        // Nothing stored yet, so the current list is sent to give the gateway a first value.
        gateway->SetBattleResultList(battleResults);
        return;
    }
    const AccountDictionary* results = data.GetDictionary("BattlesResult");
    if (!results) {
        LogError("account data: key \"BattlesResult\" is not a dictionary; ignored");
        return;
    }
    // Looks the keys up by number instead of walking the dictionary, so entries are appended from
    // "0" upwards whatever order it keeps. Gaps and damaged entries are passed over.
    for (int i = 0; i < GameConstant::battleResultListCount; ++i) {
        const AccountValue* entry = results->Find(std::to_string(i));
        if (!entry) continue;
        const AccountDictionary* result = entry->AsDictionary();
        const std::string* name = result ? result->GetText("Name") : nullptr;
        auto won = result ? result->GetBool("Result") : std::nullopt;
        if (!name || !won) {
            LogError(fmt::format("account data: battle result \"{}\" lacks a Name or a Result; ignored", i));
            continue;
        }
        battleResults.emplace_back(*name, *won);
    }
}

// Without a stored spin, the minimum date and a count of 0 are set and sent to the gateway. With
// one, a damaged date or count falls back to those same values, but nothing is sent.
void PlayerAccount::SpinWheelParser(const AccountDictionary& data) {
    if (!data.Has("SpinWheelLastSpin")) {
        lastSpinTime = platform::DateTime::MinValue();
        dailySpinCount = 0;
        gateway->SetSpinWheelData(lastSpinTime, dailySpinCount);
        return;
    }
    lastSpinTime = ReadDate(data, "SpinWheelLastSpin");
    auto count = data.GetInt("SpinWheelDayCount");
    if (!count) LogError("account data: key \"SpinWheelDayCount\" is not an integer; using 0");
    dailySpinCount = count.value_or(0);
}

}  // namespace varnhold
