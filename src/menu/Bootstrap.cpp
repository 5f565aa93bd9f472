/*
 * Ties the menu scene to the App, which outlives it, and decides what the player sees first. Start
 * registers this object and the window manager, makes sure the account has content, opens the
 * first window and then checks the connection. Filling the account goes through PlayerAccountInit,
 * which keeps the confirmed name, refreshes the header and advances the limited offer. OnDestroy
 * withdraws the registration at the gateway.
 */
#include "menu/Bootstrap.h"

#include <cmath>
#include <string>
#include <utility>

#include "account/EnergyController.h"
#include "account/GameConstant.h"
#include "account/IInventoryWindowView.h"
#include "account/IWarWindowView.h"
#include "account/MenuStatsCanvas.h"
#include "menu/App.h"
#include "menu/ILimitedOfferPopup.h"
#include "menu/IMenuTutorial.h"
#include "menu/LobbyManager.h"
#include "menu/LogoWindow.h"
#include "menu/PreferenceKeys.h"
#include "menu/UIManager.h"
#include "menu/audio/AudioSoundBar.h"
#include "platform/core/Engine.h"

namespace varnhold {

void Bootstrap::Start() {
    App* app = App::Instance(GetEngine());
    if (app && app->HasAccount()) {
        app->PlayerAccount().Gateway().bootstrap = this;
        // Needed here as well as in KeepStoredName, because an account that is already initialised
        // skips the fill below.
        if (std::string name = StoredName(); !name.empty()) app->PlayerAccount().NickName = std::move(name);
    }
    if (app) app->uiManager = uIManager;
    if (soundBar) soundBar->Initialize();
    if (uIManager) uIManager->Init();
    FillEmptyAccount();
    OpenFirstWindow();
    ShowBalances();
    // Set only after OpenFirstWindow, which reads the old value to tell a fresh start from a
    // return from battle.
    if (app) app->TypeScene = TypeScene::Menu;
    if (menuStats) menuStats->Initialize();
    // Each menu start is when the connection is looked at; the notice watches for its return itself.
    if (app) app->CheckNetworkConnection();
}

// The unit tree and the other windows of what the player owns show the start layout that the first play
// would give, rather than nothing, until then.
void Bootstrap::FillEmptyAccount() {
    App* app = App::Instance(GetEngine());
    // An initialised account is left alone, so coming back to the menu does not reset it to a
    // start layout.
    if (!app || !app->HasAccount() || app->PlayerAccount().isInitialize) return;
    PlayerAccount& account = app->PlayerAccount();
    // Only the presence of the key counts, not its value; it selects both the layout and the
    // new-player flag.
    if (GetEngine().Prefs().HasKey(LobbyManager::kFirstGameKey))
        PlayerAccountInit(account._NewPlayer(), false);
    else
        PlayerAccountInit(account.NewPlayer(), true);
}

void Bootstrap::OpenFirstWindow() {
    App* app = App::Instance(GetEngine());
    if (!app || app->TypeScene == TypeScene::Menu) {
        if (logoWindow) logoWindow->Open();
        return;
    }
    ReturnFromBattle();
}

void Bootstrap::ReturnFromBattle() {
    // Dereferenced unchecked because OpenFirstWindow, the one caller, gets here only with an App.
    App& app = *App::Instance(GetEngine());
    if (app.lvlUp) {
        // A scene without a unit window returns home like any other battle.
        if (Window* shown = unitWindow ? unitWindow.Get() : warWindow.Get()) shown->Open();
        if (app._battleType == BattleType::Tutorial)
            if (auto* tutorial = dynamic_cast<IMenuTutorial*>(menuTutorial.Get())) tutorial->Initialize();
        // The flag lives in the App and would survive this scene, so without the reset the next
        // return would show the level-up window again.
        app.lvlUp = false;
    } else if (warWindow) {
        warWindow->Open();
    }
    if (uIManager) uIManager->ChangeColorCurrentPressedButton();
}

void Bootstrap::OnDestroy() {
    // Stops the tweens of the whole engine, including endless ones such as the inventory's pulsing
    // cells.
    GetEngine().Tweens().KillAll();
    App* app = App::Instance(GetEngine());
    // If another Bootstrap has registered itself by now, its registration must stay.
    if (app && app->HasAccount() && app->PlayerAccount().Gateway().bootstrap == this)
        app->PlayerAccount().Gateway().bootstrap = nullptr;
}

bool Bootstrap::PlayerAccountInit(AccountDictionary userData, bool _newPlayer) {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount()) {
        GetEngine().Log().Error("Bootstrap: no account to fill");
        return false;
    }
    // Comes before Initialize so that the account is filled with the confirmed name already in the
    // layout.
    KeepStoredName(userData);
    // Both views are null when the window is absent or does not implement the interface, and
    // Initialize is called all the same.
    auto* war = dynamic_cast<IWarWindowView*>(warWindow.Get());
    auto* inventory = dynamic_cast<IInventoryWindowView*>(inventoryWindow.Get());
    PlayerAccount& account = app->PlayerAccount();
    // A refused layout returns here, before the header or the offer counters are touched.
    if (!account.Initialize(userData, menuStatsCanvas.Get(), energyController.Get(), war, inventory,
                            _newPlayer))
        return false;
    if (inventory) {
        inventory->SetUserName(account.NickName);
        inventory->LvlBarDisplay();
    }
    ShowBalances();
    LimitedOfferInit();
    return true;
}

// The start layouts name every player "Player"; the name the player confirmed is kept instead.
void Bootstrap::KeepStoredName(AccountDictionary& userData) const {
    if (std::string name = StoredName(); !name.empty()) userData.Set("Name", std::move(name));
}

// Cleaned again: the preferences file may have been edited by hand.
std::string Bootstrap::StoredName() const {
    const platform::PlayerPrefs& prefs = GetEngine().Prefs();
    if (!prefs.HasKey(PreferenceKeys::Name)) return "";
    return NameFilter::Clean(prefs.GetString(PreferenceKeys::Name), nameCharacterLimit);
}

// Works from the time since the stored start: past refreshOfferTime hours a new offer begins,
// within offerTime the running one is counted, and in between nothing happens. With 48 and 24
// hours, for example, a start 30 hours ago would change nothing.
void Bootstrap::LimitedOfferInit() {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount()) return;
    PlayerAccount& account = app->PlayerAccount();
    FirestorManager& gateway = account.Gateway();
    auto* popup = dynamic_cast<ILimitedOfferPopup*>(limitedPopupWindow.Get());
    const platform::DateTime now = GetEngine().Now();
    const platform::DateTime start = account.limitedOfferLastStartTime;
    if (start + platform::TimeSpan::FromHours(GameConstant::refreshOfferTime) < now) {
        if (popup) popup->Initialize();
        // A new player gets no popup yet but starts one step ahead, at 1; for others it opens at
        // once and counting starts at 0.
        int count = 1;
        if (!account.newPlayer) {
            if (popup) popup->Open();
            count = 0;
        }
        // The gateway and the account get the same values, since the next call reads the account's
        // fields.
        gateway.SetLimitedOfferCount(count);
        gateway.SetLimitedOfferLastStartTime(now);
        account.limitedOfferCountEntry = count;
        account.limitedOfferLastStartTime = now;
    } else if (const platform::DateTime end = start + platform::TimeSpan::FromHours(GameConstant::offerTime);
               end > now) {
        if (popup) popup->Initialize(static_cast<float>(std::nearbyint((end - now).TotalSeconds())));
        // A reference, so the account changes in place. With showingCount at 2, a count of 0 goes
        // to 1, then 2, and the third call opens the popup and resets it.
        int& count = account.limitedOfferCountEntry;
        if (count == ILimitedOfferPopup::showingCount) {
            if (popup) popup->Open();
            count = 0;
        } else {
            ++count;
        }
        gateway.SetLimitedOfferCount(count);
    }
}

// The header follows the account's wallet, which every initialisation replaces and a battle pays into.
void Bootstrap::ShowBalances() {
    App* app = App::Instance(GetEngine());
    if (menuStatsCanvas && app && app->HasAccount()) menuStatsCanvas->Follow(app->PlayerAccount().wallet);
}

bool Bootstrap::HasLevelUp() const {
    const platform::PlayerPrefs& prefs = GetEngine().Prefs();
    return prefs.HasKey(PreferenceKeys::LevelUp) && prefs.GetInt(PreferenceKeys::LevelUp) == 1;
}

}  // namespace varnhold
