/*
 * Fills the confirm dialog for buying, selling, or equipping and unequipping a tower. Each case
 * first checks the dialog, both buttons and the tower data, and returns with nothing changed if
 * one is missing; it then places the buttons, attaches the action components and writes the texts.
 * Owned towers are found by their inventory index, while a purchase needs only the item data. The
 * overload taking a TypeConfirm chooses the template instance, so equip and unequip share one
 * body.
 */
#include "menu/confirm/ConfirmTower.h"

#include <fmt/format.h>

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/confirm/BuyButton.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/confirm/EquipButton.h"
#include "menu/confirm/SellButton.h"
#include "menu/confirm/UnEquipButton.h"
#include "menu/confirm/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// Null without an app or account, for an index outside the inventory (with three entries, 0 to 2
// are valid) and for an empty entry. The pointer is borrowed from the account's inventory, so use
// it at once and do not keep it.
const PlayerTowerData* InventoryTower(const platform::Engine& engine, int id) {
    App* app = App::Instance(engine);
    if (!app || !app->HasAccount() || id < 0) return nullptr;
    const auto& inventory = app->PlayerAccount().Inventory;
    return static_cast<size_t>(id) < inventory.size() ? inventory[static_cast<size_t>(id)].get() : nullptr;
}

}  // namespace

// Dereferences confirmWindow without a test, so callers must have checked it.
void ConfirmTower::SetTowerData(const TowerData& tower) {
    ConfirmWindow& window = *confirmWindow;
    SetText(window.healthOrCooldownText, "Cooldown");
    SetText(window.amountCooldownOrHealth, fmt::format("{0} seconds", tower.Cooldown()));
    SetText(window.defenceOrTypeAttackText, "Type Attack");
    const CategoriesTower category = tower.CategoriesTower();
    // Splash has its own wording; other categories show their enum name.
    SetText(window.amountDefenceOrTypeAttack,
            category == CategoriesTower::Splash ? "Mass attack" : std::string(EnumName(category)));
}

int ConfirmTower::InventoryLevel(int id) const {
    const PlayerTowerData* tower = InventoryTower(GetEngine(), id);
    return tower ? tower->Level : 0;
}

void ConfirmTower::ConfirmTowerShop(const ItemData& itemData, Window& previousWindow) {
    // An item that is not a tower gives null here, and the check below then drops the whole
    // opening.
    auto* tower = dynamic_cast<const TowerData*>(&itemData);
    if (!confirmWindow || !tower || !confirmWindow->leftButton || !confirmWindow->rightButton) return;
    ConfirmWindow& window = *confirmWindow;
    ConfirmWindow::ShowLevel(window.TowerLevel, 1);
    ConfirmWindow::HideLevel(window.UnitLevel);
    window.leftButton->Place(0.0f);
    window.LeftComponentButton =
        &window.leftButton->gameObject().AddComponent<BuyButton>().SetupButton(itemData);
    window.rightButton->Hide();
    window.SetupData(itemData, &previousWindow);
    SetTowerData(*tower);
    window.SetCombatData(itemData);
}

// The place is left unnamed because a sale needs only the inventory index; the parameter is there
// to match the interface.
void ConfirmTower::ConfirmSellTower(int id, int, Window& previousWindow) {
    const PlayerTowerData* owned = InventoryTower(GetEngine(), id);
    if (!confirmWindow || !owned || !confirmWindow->leftButton || !confirmWindow->rightButton) return;
    ConfirmWindow& window = *confirmWindow;
    window.rightButton->Place(0.0f);
    window.LeftComponentButton = &window.rightButton->gameObject().AddComponent<SellButton>().SetupButton(id);
    window.leftButton->Hide();
    // The owned entry leads to its own item data, so the caller does not pass any.
    const TowerData& tower = owned->TowerData();
    ConfirmWindow::ShowLevel(window.TowerLevel, owned->Level);
    ConfirmWindow::HideLevel(window.UnitLevel);
    window.SetCombatData(tower);
    window.SetupData(tower, &previousWindow);
    SetTowerData(tower);
}

template <class T>
void ConfirmTower::ConfirmInventoryTower(const ItemData& itemData, int id, int placePosition,
                                         Window* previousWindow) {
    auto* tower = dynamic_cast<const TowerData*>(&itemData);
    if (!confirmWindow || !tower || !confirmWindow->leftButton || !confirmWindow->rightButton) return;
    ConfirmWindow& window = *confirmWindow;
    ConfirmButton& left = *window.leftButton;
    ConfirmButton& right = *window.rightButton;
    const int lvl = InventoryLevel(id);
    // Up to level 8 two buttons share the dialog, with the left at -175 and the upgrade at 175 by
    // default. At level 9 the upgrade goes away and the remaining button moves to the centre.
    if (lvl < maxTowerLevel) {
        left.Place(-left.offset);
        right.Place(right.offset);
        window.RightComponentButton =
            &right.gameObject().AddComponent<UpgradeButton>().SetupButton(id, right, placePosition);
    } else {
        right.Hide();
        left.Place(0.0f);
    }
    // T needs a SetupButton taking the index, the button and the place, and returning a reference
    // whose address fits LeftComponentButton.
    window.LeftComponentButton = &left.gameObject().AddComponent<T>().SetupButton(id, left, placePosition);
    // These two figures depend on the tower's level, so they are formatted here with `lvl`; the
    // shop and sale cases use SetCombatData, which is given no level.
    SetText(window.amountDamage, ConfirmWindow::FormattingUpgradeInfo(itemData.Damage(), lvl));
    SetText(window.amountSpeedAttack, ConfirmWindow::FormattingUpgradeInfo(itemData.AttackSpeed(), lvl));
    ConfirmWindow::ShowLevel(window.TowerLevel, lvl);
    ConfirmWindow::HideLevel(window.UnitLevel);
    window.SetupData(itemData, previousWindow);
    SetTowerData(*tower);
}

void ConfirmTower::ConfirmInventoryTower(const ItemData& itemData, int id, int placePosition,
                                         Window& previousWindow, TypeConfirm action) {
    // Any action other than these two leaves the dialog as it is.
    if (action == TypeConfirm::EquipTower)
        ConfirmInventoryTower<EquipButton>(itemData, id, placePosition, &previousWindow);
    else if (action == TypeConfirm::UnEquipTower)
        ConfirmInventoryTower<UnEquipButton>(itemData, id, placePosition, &previousWindow);
}

// The template's body is in this source file, so other files can link only to the instances named
// here; a further action type needs its own line.
template void ConfirmTower::ConfirmInventoryTower<EquipButton>(const ItemData&, int, int, Window*);
template void ConfirmTower::ConfirmInventoryTower<UnEquipButton>(const ItemData&, int, int, Window*);

}  // namespace varnhold
