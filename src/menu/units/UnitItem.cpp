/*
 * Turns a tap on a unit cell into the dialog that matches typeConfirm, which the tree sets as the
 * cell's state changes. Without a dialog or a unit the tap does nothing.
 */
#include "menu/units/UnitItem.h"

#include "account/catalogue/MobData.h"
#include "menu/Window.h"
#include "menu/confirm/ConfirmUnit.h"
#include "menu/confirm/EquipUnit.h"
#include "menu/confirm/UnEquipUnit.h"
#include "platform/ui/Button.h"

namespace varnhold {

void UnitItem::Start() {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener<&UnitItem::SelectItem>(this);
}

void UnitItem::SelectItem() {
    ConfirmUnit* confirm = confirmWindow.Get();
    if (!confirm || !mobData) return;
    Window* back = currentWindow.Get();
    switch (typeConfirm) {
        case TypeConfirm::Disable:
            confirm->ShowUnitInfo(*mobData, back);
            break;
        case TypeConfirm::EquipUnit:
            // The template argument picks the action behind the dialog's button; the id tells it
            // which of the base's units to act on.
            confirm->ConfirmInventoryUnit<EquipUnit>(*mobData, id, back);
            break;
        case TypeConfirm::UnEquipUnit:
            confirm->ConfirmInventoryUnit<UnEquipUnit>(*mobData, id, back);
            break;
        case TypeConfirm::LearnUnit:
            confirm->ConfirmLearnUnit(id, *mobData, back);
            break;
        default:
            break;
    }
}

}  // namespace varnhold
