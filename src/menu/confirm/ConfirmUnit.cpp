/*
 * Turns a unit's catalogue entry into a filled confirm dialog with the buttons that suit the case.
 * Each public entry asks Ready first, then sets the level labels, writes the health and defence
 * texts and hands the item to ConfirmWindow::SetupData, which also opens the dialog. The learn and
 * inventory openings attach an action component to a button and store it in the window, whose
 * Close destroys it again. The plain info opening hides both buttons and attaches nothing.
 */
#include "menu/confirm/ConfirmUnit.h"

#include <fmt/format.h>

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/confirm/EquipUnit.h"
#include "menu/confirm/LearnButton.h"
#include "menu/confirm/UnEquipUnit.h"
#include "menu/confirm/UpgradeUnit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// The entries dereference the window and both buttons without further checks, so all three must
// exist before anything is touched.
bool ConfirmUnit::Ready() const {
    return confirmWindow && confirmWindow->leftButton && confirmWindow->rightButton;
}

// Gives 0 when there is no account, no current base or no such index; ConfirmInventoryUnit then
// treats the unit as still upgradable.
int ConfirmUnit::UnitLevel(int id) const {
    App* app = App::Instance(GetEngine());
    const PlayerBaseData* base = app && app->HasAccount() ? app->PlayerAccount().GetCurrentBase() : nullptr;
    if (!base || id < 0 || static_cast<size_t>(id) >= base->AllBaseMob.size()) return 0;
    return base->AllBaseMob[static_cast<size_t>(id)]->Level;
}

void ConfirmUnit::SetUnitData(const MobData& unit) {
    ConfirmWindow& window = *confirmWindow;
    window.SetCombatData(unit);
    SetText(window.healthOrCooldownText, "Health");
    SetText(window.amountCooldownOrHealth, fmt::format("{0}", unit.HP()));
    SetText(window.defenceOrTypeAttackText, "Defence");
    SetText(window.amountDefenceOrTypeAttack, fmt::format("{0}", unit.Defence()));
}

void ConfirmUnit::ConfirmLearnUnit(int id, const MobData& unit, Window* previousWindow) {
    if (!Ready()) return;
    ConfirmWindow& window = *confirmWindow;
    ConfirmWindow::HideLevel(window.TowerLevel);
    ConfirmWindow::ShowLevel(window.UnitLevel, 1);
    window.SetupData(unit, previousWindow);
    SetUnitData(unit);
    window.rightButton->Place(0.0f);
    // The lone button is the right one, yet its action goes into LeftComponentButton, the slot for
    // the main action.
    window.LeftComponentButton =
        &window.rightButton->gameObject().AddComponent<LearnButton>().SetupButton(id, unit);
    window.leftButton->Hide();
}

void ConfirmUnit::ShowUnitInfo(const MobData& unit, Window* previousWindow) {
    if (!Ready()) return;
    ConfirmWindow& window = *confirmWindow;
    window.leftButton->Hide();
    window.rightButton->Hide();
    ConfirmWindow::HideLevel(window.TowerLevel);
    ConfirmWindow::ShowLevel(window.UnitLevel, 1);
    window.SetupData(unit, previousWindow);
    SetUnitData(unit);
}

template <class T>
void ConfirmUnit::ConfirmInventoryUnit(const MobData& unit, int id, Window* previousWindow) {
    if (!Ready()) return;
    ConfirmWindow& window = *confirmWindow;
    ConfirmButton& left = *window.leftButton;
    ConfirmButton& right = *window.rightButton;
    const int level = UnitLevel(id);
    // At level 8 both buttons stand offset from the centre, with the upgrade on the right; at
    // level 9 the right one is hidden and the left one moves to the middle.
    if (level < maxUnitLevel) {
        left.Place(-left.offset);
        right.Place(right.offset);
        window.RightComponentButton = &right.gameObject().AddComponent<UpgradeUnit>().SetupButton(id, unit);
    } else {
        right.Hide();
        left.Place(0.0f);
    }
    window.LeftComponentButton = &left.gameObject().AddComponent<T>().SetupButton(id, left);
    window.SetCombatData(unit);
    window.SetupData(unit, previousWindow);
    ConfirmWindow::ShowLevel(window.UnitLevel, level);
    ConfirmWindow::HideLevel(window.TowerLevel);
    SetText(window.healthOrCooldownText, "Health");
    SetText(window.amountCooldownOrHealth, ConfirmWindow::FormattingUpgradeInfo(unit.HP(), level));
    SetText(window.defenceOrTypeAttackText, "Defence");
    SetText(window.amountDefenceOrTypeAttack, ConfirmWindow::FormattingUpgradeInfo(unit.Defence(), level));
}

// The template's body lives in this source file, so other files can link only against the types
// instantiated here; a new T needs its own line.
template void ConfirmUnit::ConfirmInventoryUnit<EquipUnit>(const MobData&, int, Window*);
template void ConfirmUnit::ConfirmInventoryUnit<UnEquipUnit>(const MobData&, int, Window*);

}  // namespace varnhold
