/*
 * Fills a tower cell and turns a tap on it into a confirm dialog. SetItemData stores what the tap
 * will need and draws the level and icons, while Start binds the button to SelectItem. SelectItem
 * reads the stored fields at the moment of the tap, so a cell can be refilled without wiring its
 * button again.
 */
#include "menu/Item.h"

#include "account/PlayerAccount.h"
#include "account/catalogue/ItemData.h"
#include "menu/App.h"
#include "menu/ITowerConfirm.h"
#include "menu/ItemLevel.h"
#include "menu/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace varnhold {

void Item::SetItemData(std::shared_ptr<const ItemData> data, int itemId, TypeConfirm type, Window* window,
                       platform::Component* confirm, bool isShopItem, int place) {
    itemData = std::move(data);
    id = itemId;
    typeConfirm = type;
    currentWindow = window;
    confirmWindow = confirm;
    placePosition = place;
    // The level depends on the id and the account, not on the tower data, so it is written before
    // the null check below.
    if (ItemLevel* level = itemLevel.Get()) {
        level->gameObject().SetActive(!isShopItem);
        if (!isShopItem) level->DisplayLevel(InventoryLevel());
    }
    if (!itemData) return;
    if (platform::Image* icon = iconItem.Get()) icon->sprite = itemData->Icon();
    if (platform::Image* background = iconBackground.Get()) background->sprite = itemData->BackgroundIcon();
}

int Item::InventoryLevel() const {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount()) return 0;
    const PlayerAccount::TowerList& inventory = app->PlayerAccount().Inventory;
    // An id outside the list reads as level 0: with three towers, ids 0 to 2 are looked up, while
    // -1 and 3 give 0.
    if (id < 0 || id >= static_cast<int>(inventory.size())) return 0;
    return inventory[static_cast<size_t>(id)]->Level;
}

void Item::Start() { ListenSelectItem(); }

void Item::ListenSelectItem() {
    if (!button) return;
    // Clearing first keeps a repeated call from making one tap run SelectItem twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener<&Item::SelectItem>(this);
}

// Null when the reference is empty or its component does not implement ITowerConfirm; SelectItem
// then ignores the tap.
ITowerConfirm* Item::Confirm() const { return dynamic_cast<ITowerConfirm*>(confirmWindow.Get()); }

void Item::SelectItem() {
    ITowerConfirm* confirm = Confirm();
    Window* window = currentWindow.Get();
    if (!confirm || !window) return;
    switch (typeConfirm) {
        case TypeConfirm::BuyTower:
            if (itemData) confirm->ConfirmTowerShop(*itemData, *window);
            break;
        case TypeConfirm::Sell:
            confirm->ConfirmSellTower(id, placePosition, *window);
            break;
        case TypeConfirm::EquipTower:
        case TypeConfirm::UnEquipTower:
            if (itemData) confirm->ConfirmInventoryTower(*itemData, id, placePosition, *window, typeConfirm);
            break;
        default:
            break;
    }
}

}  // namespace varnhold
