#pragma once
// The menu scene's set-up: volumes, window manager and the first window (the logo on a fresh start, the home
// or unit window after a battle); it also fills the account when the play flow starts a battle.
#include <cstddef>
#include <string>

#include "account/AccountDictionary.h"
#include "menu/NameFilter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class AudioSoundBar;
class EnergyController;
class LogoWindow;
class MenuStatsCanvas;
class NotificationWindow;
class UIManager;
class Window;

class Bootstrap : public platform::Behaviour {
public:
    platform::Ref<UIManager> uIManager;
    platform::Ref<LogoWindow> logoWindow;
    // Also the account's view of the home window when it implements IWarWindowView.
    platform::Ref<Window> warWindow;
    platform::Ref<MenuStatsCanvas> menuStats;
    platform::Ref<AudioSoundBar> soundBar;
    platform::Ref<MenuStatsCanvas> menuStatsCanvas;
    // The account's view of the tower inventory when it implements IInventoryWindowView.
    platform::Ref<Window> inventoryWindow;
    platform::Ref<EnergyController> energyController;
    platform::Ref<NotificationWindow> notificationWindow;
    platform::Ref<Window> unitWindow;
    // A window implementing ILimitedOfferPopup; without one the offer is counted but nothing opens.
    platform::Ref<Window> limitedPopupWindow;
    // A behaviour implementing IMenuTutorial.
    platform::Ref<platform::Behaviour> menuTutorial;
    // The name dialog's limit, for the stored name the account takes over.
    size_t nameCharacterLimit = NameFilter::kDefaultCharacters;

    void Start() override;
    void OnDestroy() override;

    // Fills the account from a start layout; false, changing nothing, when the layout is unusable.
    bool PlayerAccountInit(AccountDictionary userData, bool _newPlayer);
    // Opens the limited-offer popup when the offer period and the count call for it.
    void LimitedOfferInit();
    // A level-up from the last battle is pending ("LevelUp" stored as 1).
    bool HasLevelUp() const;

private:
    void FillEmptyAccount();
    void OpenFirstWindow();
    void ReturnFromBattle();
    void ShowBalances();
    void KeepStoredName(AccountDictionary& userData) const;
    std::string StoredName() const;
};

}  // namespace varnhold
