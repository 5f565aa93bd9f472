/*
 * Shows the account's towers and lets the player assign them to places on the base. SpawnInventory
 * rebuilds the cells through the spawn service, on opening and whenever the account reports a
 * change. SelectPlace puts the cells into a picking mode, where tapping an equipped one leads to
 * MoveToPlace, and UnSelectPlace puts them back to normal. The account subscriptions last from
 * activation until Close or OnDestroy.
 */
#include "menu/InventoryWindow.h"

#include <fmt/format.h>

#include "account/GameConstant.h"
#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/Item.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/SpawnInventoryService.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace varnhold {

PlayerAccount* InventoryWindow::Account() const {
    App* app = App::Instance(GetEngine());
    return app && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

void InventoryWindow::Open() {
    BecomeMain();
    typeWindow = TypeWindow::InventoryWindow;
    // An open window still becomes the main one, but stopping here keeps it from subscribing to
    // the account a second time.
    if (isActive()) return;
    PlaySound(TypeSoundEvent::ButtonClick);
    ActivateInventoryWindow();
    LvlBarDisplay();
}

void InventoryWindow::ActivateInventoryWindow() {
    SpawnInventory();
    Show();
    if (PlayerAccount* account = Account()) {
        SetUserName(account->NickName);
        // Rebuilding is subscribed ahead of UnSelectPlace, which works on the lists that
        // SpawnInventory refills.
        account->OnInventoryChanged.Subscribe<&InventoryWindow::SpawnInventory>(this);
        account->OnInventoryChanged.Subscribe<&InventoryWindow::UnSelectPlace>(this);
    }
    SetIsActive(true);
}

void InventoryWindow::SpawnInventory() {
    for (const platform::Ref<Item>& cell : equippedTowers)
        if (cell) GetEngine().Destroy(&cell->gameObject());
    // Emptied before the service check, so without a service no cells of the previous fill stay
    // listed.
    equippedTowers.clear();
    unequippedTowers.clear();
    if (!spawnService) return;
    spawnService->SpawnIconTowersInInventory();
    equippedTowers = spawnService->EquippedTowers;
    unequippedTowers = spawnService->UnequippedTowers;
}

void InventoryWindow::Close() {
    // Ends a pending selection first, so the endless pulse does not run on in a hidden window.
    UnSelectPlace();
    StopListening();
    SetIsActive(false);
    Hide();
    Unsubscribe(*this);
}

void InventoryWindow::StopListening() {
    if (PlayerAccount* account = Account()) {
        account->OnInventoryChanged.Unsubscribe<&InventoryWindow::SpawnInventory>(this);
        account->OnInventoryChanged.Unsubscribe<&InventoryWindow::UnSelectPlace>(this);
    }
}

// The account outlives the menu scene; its events must not reach a window that is gone.
void InventoryWindow::OnDestroy() { StopListening(); }

void InventoryWindow::SelectPlace(int index) {
    if (index < 0 || index >= static_cast<int>(placesForSelectTowers.size())) return;
    platform::Transform* place = placesForSelectTowers[static_cast<size_t>(index)].Get();
    if (!place) return;
    PlaySound(TypeSoundEvent::ButtonClick);
    if (currentSelect) currentSelect->SetLocalPosition(place->localPosition());
    for (const platform::Ref<Item>& ref : equippedTowers) {
        Item* cell = ref.Get();
        if (!cell || !cell->button) continue;
        // Replaces the tap action instead of adding to it: after choosing place 2 and then 4, a
        // tap moves the tower to 4 only.
        cell->button->onClick.RemoveAllListeners();
        // Holds a Ref and resolves it at tap time, because a rebuild may have destroyed the cell
        // since.
        cell->button->onClick.AddListener([this, target = platform::Ref<Item>(cell), index] {
            if (Item* alive = target.Get()) MoveToPlace(*alive, index);
        });
    }
    // Unequipped cells keep their own tap handling and are only told which place was chosen.
    for (const platform::Ref<Item>& cell : unequippedTowers)
        if (cell) cell->placePosition = index;
    // Changing the place during a selection ends here, since the marker and the cells are already
    // updated and a second pass would stack another endless pulse on each cell.
    if (isSelectPlace) return;
    isSelectPlace = true;
    if (lockedPanel) lockedPanel->SetActive(true);
    if (currentSelect) currentSelect->gameObject().SetActive(true);
    for (const platform::Ref<Item>& cell : unequippedTowers) {
        if (!cell) continue;
        cell->typeConfirm = TypeConfirm::EquipTower;
        platform::TransformTweens::DOScale(GetEngine().Tweens(), cell->transform(), kPulseScale,
                                           kPulseSeconds)
            .SetEase(platform::Ease::Linear)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
}

void InventoryWindow::MoveToPlace(Item& cell, int index) {
    // Indexed without a check: SelectPlace has already validated the index it bound to the tap.
    platform::Transform* place = placesForSelectTowers[static_cast<size_t>(index)].Get();
    cell.placePosition = index;
    if (place) {
        // The parent changes first because the zero position is relative to it and centres the
        // cell on the place.
        cell.transform().SetParent(place, false);
        cell.transform().SetLocalPosition(platform::Vector3::zero());
    }
    // The cell is not used after this call; should it raise OnInventoryChanged, SpawnInventory
    // destroys the equipped cells.
    if (PlayerAccount* account = Account()) account->UpdateTowerPlaceOnBase(cell.id, index, 0);
    UnSelectPlace();
}

// Also runs with nothing selected, on closing and on inventory changes, so every step here must
// bear repeating.
void InventoryWindow::UnSelectPlace() {
    isSelectPlace = false;
    if (lockedPanel) lockedPanel->SetActive(false);
    if (currentSelect) currentSelect->gameObject().SetActive(false);
    for (const platform::Ref<Item>& cell : equippedTowers) {
        if (!cell) continue;
        cell->ListenSelectItem();
        cell->transform().SetLocalPosition(platform::Vector3::zero());
    }
    for (const platform::Ref<Item>& cell : unequippedTowers) {
        if (!cell) continue;
        cell->typeConfirm = TypeConfirm::EquipTower;
        // The pulse has to stop before the scale is reset, or its next step would overwrite the
        // reset.
        GetEngine().Tweens().Kill(&cell->gameObject());
        cell->ListenSelectItem();
        cell->transform().SetLocalScale(platform::Vector3::one());
    }
}

void InventoryWindow::SetUserName(const std::string& name) {
    if (userNameText) userNameText->text = name;
}

void InventoryWindow::OpenNameWindow() {
    if (nameWriteLineWindow) nameWriteLineWindow->Open();
}

void InventoryWindow::LvlBarDisplay() {
    PlayerAccount* account = Account();
    const PlayerBaseData* base = account ? account->GetCurrentBase() : nullptr;
    if (!base) return;
    // baseLvl counts from zero, so level 0 is shown as 1.
    if (lvlText) lvlText->text = fmt::format("{0}", base->baseLvl + 1);
    // Battle counts are totals, so progress is measured from the previous threshold: with from 10,
    // to 25 and 16 battles, the bar stands at 6 / 15 = 0.4.
    const int from = PlayerBaseData::NextLvlBatleCount(base->baseLvl - 1);
    const int to = PlayerBaseData::NextLvlBatleCount(base->baseLvl);
    // From maxBaseLvl on, the bar is simply full and the division by to - from is skipped; below
    // that the two thresholds must differ.
    if (base->baseLvl > GameConstant::maxBaseLvl - 1) {
        if (sliderText) sliderText->text = "MAX";
        if (lvlScroll) lvlScroll->SetSize(1.0f);
        return;
    }
    if (lvlScroll)
        lvlScroll->SetSize(static_cast<float>(base->battleCount - from) / static_cast<float>(to - from));
    if (sliderText)
        sliderText->text = fmt::format("{0}/{1}", base->battleCount - from, base->battlesForLvlUp - from);
}

}  // namespace varnhold
