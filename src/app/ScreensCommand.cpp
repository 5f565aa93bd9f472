#include "app/ScreensCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/LaunchRequest.h"
#include "app/WindowSession.h"

namespace varnhold {

namespace {
constexpr int kWalkFailed = 1;
constexpr int kNoFolder = 2;
}  // namespace

std::vector<WalkStep> ScreensCommand::MenuWalk() {
    using S = WalkStep;
    return {
        // The logo drops in over 2 s while the loading texts run; at 2.8 s the name dialog opens under the
        // fading logo, which closes 3.7 s later.
        S::Wait(2.3),
        S::Snapshot("logo"),
        S::Wait(4.4),
        S::Snapshot("name_dialog_empty"),
        S::Press("NameWriteLineWindow/nameInputField"),
        S::Type("Aldric"),
        S::Wait(0.1),
        S::Snapshot("name_dialog"),
        S::Press("NameWriteLineWindow/confirmButton"),
        S::Wait(1.3),
        S::Snapshot("terms_dialog"),
        S::Press("TermsServiceWindow/ConfirmTerms"),
        S::Wait(1.2),
        S::Snapshot("war_window"),
        S::Back(),
        S::Wait(0.6),
        S::Snapshot("quit_dialog"),
        S::Press("QuitWindow/Close"),
        S::Wait(0.6),
        S::Press("MenuBar/InventoryWindowButton"),
        S::Wait(0.6),
        S::Snapshot("inventory"),
        S::Press("InventoryWindow/place3"),
        S::Wait(0.6),
        S::Snapshot("inventory_place_selected"),
        S::Press("MenuBar/TowerShopWindowButton"),
        S::Wait(0.6),
        S::Snapshot("tower_shop"),
        S::Press("TowersShopWindow/labelSell"),
        S::Wait(0.7),
        S::Snapshot("tower_shop_sell"),
        // The unit tree once its lines have filled, and the dialog of a unit still to learn.
        S::Press("MenuBar/UnitWindowButton"),
        S::Wait(1.2),
        S::Snapshot("unit_tree"),
        S::Press("UnitShopWindow/cellArcher"),
        S::Wait(0.5),
        S::Snapshot("confirm_dialog"),
        S::Press("ConfirmWindow/Close"),
        S::Wait(1.1),
        S::Press("MenuBar/WarWindowButton"),
        S::Wait(0.3),
        // The wheel once its fields have faded in, turning, and after its payout; a chest field opens the
        // chest dialog, shown closed and then opened.
        S::Press("WarWindow/spinButton"),
        S::Wait(1.2),
        S::Snapshot("spin_wheel"),
        S::Press("SpinWindow/centralButton"),
        S::Wait(1.2),
        S::Snapshot("spin_turning"),
        S::Wait(2.2),
        S::Snapshot("spin_chest"),
        // A tap opens the chest; the tower shows 2.2 s later and the continue button comes up after 5.2 s.
        S::Press("OpenChestWindow/chestImage"),
        S::Wait(2.6),
        S::Snapshot("chest_opening"),
        S::Wait(2.8),
        S::Snapshot("chest_open"),
        S::Press("OpenChestWindow/continueButton"),
        S::Wait(0.3),
        S::Snapshot("spin_after"),
        S::Press("SpinWindow/Close"),
        S::Wait(0.3),
        S::Press("MenuHeader/settingsButton"),
        S::Wait(0.3),
        S::Snapshot("settings_window"),
        // Sign-in from the settings: the sign-in window, then the save-progress prompt with its toggle on.
        S::Press("SettingsWindow/loginButton"),
        S::Wait(0.3),
        S::Snapshot("sign_in_window"),
        S::Press("GoogleAuthorizationWindow/continueButton"),
        S::Wait(0.6),
        S::Press("SaveProgressWindow/ToggleClick"),
        S::Wait(0.1),
        S::Snapshot("save_progress_window"),
        S::Press("SaveProgressWindow/Close"),
        S::Wait(0.3),
        S::Press("SettingsWindow/Close"),
        S::Wait(0.3),
        // Before the first battle the account has no running offer.
        S::Press("MenuBar/ShopWindowButton"),
        S::Wait(0.3),
        S::Snapshot("shop"),
        S::Press("MenuHeader/gemsButton"),
        S::Wait(0.7),
        S::Snapshot("shop_gems"),
        S::Press("MenuBar/WarWindowButton"),
        S::Wait(0.3),
        S::Press("WarWindow/playButton"),
        S::Wait(1.0),
        S::Snapshot("search_window"),
        // The first play of an installation is the tutorial battle, three seconds later; its first step shows
        // a second after the battle starts.
        S::Wait(3.3),
        S::Snapshot("tutorial_battle_step"),
        // Away for more than 20 s loses the battle. The level-up that these battles never earn is granted
        // first, so the result shows the new level and the menu opens on the unit window and its tutorial.
        S::LevelUp(),
        S::Leave(),
        S::Wait(21.0),
        S::Return(),
        S::Wait(0.6),
        S::Snapshot("battle_level_up"),
        S::Press("Next Level Window/Close"),
        S::Wait(0.2),
        S::Press("Lose Window/Continue"),
        S::Wait(0.8),
        S::Snapshot("menu_tutorial_army"),
        S::Press("Tutorial Step/Continue"),
        S::Wait(0.6),
        S::Snapshot("menu_tutorial_learn_unit"),
        S::Press("Tutorial Step/cellArcher"),
        S::Wait(0.8),
        S::Snapshot("menu_tutorial_learn_button"),
        S::Press("Tutorial Step/rightButton"),
        S::Wait(1.4),
        S::Snapshot("menu_tutorial_play"),
        // The last step's play ends the tutorial and starts a search; cancelling it keeps the menu.
        S::Press("Tutorial Step/playButton"),
        S::Wait(0.5),
        S::Press("SearchWindow/Close"),
        S::Wait(0.3),
        S::Press("MenuBar/ShopWindowButton"),
        S::Wait(0.3),
        S::Snapshot("shop_offer"),
        S::Press("MenuHeader/coinsButton"),
        S::Wait(0.7),
        S::Snapshot("shop_offer_coins"),
        S::Press("MenuBar/WarWindowButton"),
        S::Wait(0.3),
        S::Press("WarWindow/playButton"),
        S::Wait(0.5),
        // Three seconds after play the battle starts; its countdown runs for three more.
        S::Wait(2.5),
        S::Snapshot("battle_start"),
    };
}

int ScreensCommand::Run(const GameData& data, const LaunchRequest& request, std::ostream& out,
                        std::ostream& err) {
    const std::filesystem::path folder = request.screensFolder;
    std::error_code fault;
    std::filesystem::create_directories(folder, fault);
    if (fault || !std::filesystem::is_directory(folder)) {
        err << "varnhold: cannot make the folder " << folder.string() << " for the pictures"
            << (fault ? " (" + fault.message() + ")" : std::string()) << "\n";
        return kNoFolder;
    }
    ScreenWalk walk(MenuWalk(), folder);
    const int code = WindowSession::RunScripted(data, request, walk, err);
    if (code != 0) return code;
    if (walk.failed()) {
        err << "varnhold: screens: " << walk.error() << "\n";
        return kWalkFailed;
    }
    for (const std::filesystem::path& picture : walk.pictures()) out << picture.string() << "\n";
    return 0;
}

}  // namespace varnhold
