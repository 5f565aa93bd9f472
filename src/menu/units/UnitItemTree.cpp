/*
 * Switches a tree cell between its four states. Each switch sets what a tap on the cell opens, its
 * tint, the level badge, the equip mark and the lines leading into it, so that nothing stays
 * visible from the state before. The learned flag is what later cells read through
 * CheckLearnedPreviousItem.
 */
#include "menu/units/UnitItemTree.h"

#include "account/catalogue/MobData.h"
#include "menu/ItemLevel.h"
#include "menu/units/UnitBranch.h"
#include "menu/units/UnitItem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace varnhold {

std::string UnitItemTree::ItemName() const {
    return item && item->mobData ? item->mobData->Name() : std::string{};
}

int UnitItemTree::NeedLevel() const { return item && item->mobData ? item->mobData->NeedLevel() : 0; }

bool UnitItemTree::CheckLearnedPreviousItem() const {
    if (isFirsItemTree) return true;
    // One learned prerequisite is enough. Empty references are skipped, so a cell that is not the
    // root and lists none stays closed.
    for (const platform::Ref<TreeItem>& previous : previousItems)
        if (previous && previous->IsLearned()) return true;
    return false;
}

void UnitItemTree::DisableItem() {
    SetIsLearned(false);
    // A tap on a locked cell still opens the unit's information.
    if (item) item->typeConfirm = TypeConfirm::Disable;
    Paint(gray);
    if (unitLevel) unitLevel->gameObject().SetActive(false);
    ShowEquipMark(false);
    UnitBranch::FillAll(branches, false);
}

void UnitItemTree::ActiveLearnItem(int id) {
    if (item) {
        item->typeConfirm = TypeConfirm::LearnUnit;
        item->id = id;
    }
    Paint(platform::Color::white());
    if (unitLevel) unitLevel->gameObject().SetActive(false);
    ShowEquipMark(false);
    UnitBranch::FillAll(branches, false);
}

void UnitItemTree::ActivateEquipItem(int id, int level) {
    SetIsLearned(true);
    if (item) {
        item->typeConfirm = TypeConfirm::EquipUnit;
        item->id = id;
    }
    Paint(platform::Color::white());
    ShowLevel(level);
    ShowEquipMark(false);
    UnitBranch::FillAll(branches, true);
}

void UnitItemTree::ActivateUnEquipItem(int id, int level) {
    // A chosen unit counts as learned too, so the cells that depend on it stay reachable.
    SetIsLearned(true);
    if (item) {
        item->typeConfirm = TypeConfirm::UnEquipUnit;
        item->id = id;
    }
    Paint(platform::Color::white());
    ShowLevel(level);
    ShowEquipMark(true);
    UnitBranch::FillAll(branches, true);
}

void UnitItemTree::Paint(platform::Color color) {
    if (!item) return;
    if (item->iconItem) item->iconItem->color = color;
    if (item->iconBackground) item->iconBackground->color = color;
}

void UnitItemTree::ShowLevel(int level) {
    if (!unitLevel) return;
    // Both learned states come through here, which brings back a badge that the locked or
    // learnable state had hidden.
    unitLevel->gameObject().SetActive(true);
    unitLevel->DisplayLevel(level);
}

void UnitItemTree::ShowEquipMark(bool shown) {
    if (equipPanel) equipPanel->SetActive(shown);
}

}  // namespace varnhold
