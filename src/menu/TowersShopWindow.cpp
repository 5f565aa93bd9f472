/*
 * Opens and closes the tower shop section of the menu and keeps its sell page in step with the
 * account's inventory. Open builds the page and then listens for inventory changes, each of which
 * rebuilds it; Close and OnDestroy both end that listening.
 */
#include "menu/TowersShopWindow.h"

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/SpawnIconInShopService.h"
#include "platform/core/Engine.h"

namespace varnhold {

void TowersShopWindow::Open() {
    // Runs before the early return, so reopening an open shop marks it current again without a
    // second pair of subscriptions.
    BecomeMain();
    typeWindow = TypeWindow::TowerShopWindow;
    if (isActive()) return;
    PlaySound(TypeSoundEvent::ButtonClick);
    RebuildSellPage();
    Show();
    App* app = App::Instance(GetEngine());
    if (app && app->HasAccount())
        app->PlayerAccount().OnInventoryChanged.Subscribe<&TowersShopWindow::RebuildSellPage>(this);
    Subscribe(*this);
    SetIsActive(true);
}

void TowersShopWindow::Close() {
    SetIsActive(false);
    StopListening();
    Hide();
    Unsubscribe(*this);
}

void TowersShopWindow::RebuildSellPage() {
    if (spawnService) spawnService->SpawnSellTowersInShop();
}

void TowersShopWindow::StopListening() {
    App* app = App::Instance(GetEngine());
    if (app && app->HasAccount())
        app->PlayerAccount().OnInventoryChanged.Unsubscribe<&TowersShopWindow::RebuildSellPage>(this);
}

// The account outlives the menu scene; its events must not reach a window that is gone.
void TowersShopWindow::OnDestroy() { StopListening(); }

}  // namespace varnhold
