/*
 * Keeps the skill cell's look and its click action in step. DisableItem, ActiveLearnItem and
 * ActivateUpgrade each set typeConfirm along with the icon, marks and branches, and SelectItem
 * later reads typeConfirm to choose the call on the confirm window. Which state applies is decided
 * by the caller.
 */
#include "menu/units/SkillItem.h"

#include "menu/ItemLevel.h"
#include "menu/confirm/ConfirmSkill.h"
#include "menu/units/UnitBranch.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace varnhold {

void SkillItem::Start() {
    if (!button) return;
    // Keeps a repeated Start from adding a second SelectItem.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener<&SkillItem::SelectItem>(this);
}

bool SkillItem::CheckLearnedPreviousItem() const {
    for (const platform::Ref<TreeItem>& previous : previousItems)
        if (previous && previous->IsLearned()) return true;
    return false;
}

void SkillItem::DisableItem() {
    SetIsLearned(false);
    typeConfirm = TypeConfirm::Disable;
    if (iconItem) iconItem->color = gray;
    ShowMarks(false);
    UnitBranch::FillAll(branches, false);
}

void SkillItem::ActivateUpgrade(int skillLvl) {
    // Cells that list this one as a prerequisite can read this flag through IsLearned.
    SetIsLearned(true);
    typeConfirm = TypeConfirm::UpgradeSkill;
    ShowMarks(true);
    if (iconItem) iconItem->color = platform::Color::white();
    level = skillLvl;
    if (unitLevel) unitLevel->DisplayLevel(level);
    UnitBranch::FillAll(branches, true);
}

// The learned flag and the level label stay as they were, so a cell that was learned has to pass
// through DisableItem first.
void SkillItem::ActiveLearnItem(int skillLvl) {
    typeConfirm = TypeConfirm::LearnSKill;
    ShowMarks(false);
    UnitBranch::FillAll(branches, false);
    level = skillLvl;
    if (iconItem) iconItem->color = platform::Color::white();
}

void SkillItem::SelectItem() {
    ConfirmSkill* confirm = confirmWindow.Get();
    if (!confirm) return;
    switch (typeConfirm) {
        case TypeConfirm::Disable:
            confirm->ShowSkillInfo();
            break;
        case TypeConfirm::LearnSKill:
            confirm->ConfirmLearnSKill();
            break;
        case TypeConfirm::UpgradeSkill:
            confirm->ConfirmUpgradeSkill(level);
            break;
        default:
            break;
    }
}

void SkillItem::ShowMarks(bool shown) {
    if (unitLevel) unitLevel->gameObject().SetActive(shown);
    if (equipPanel) equipPanel->SetActive(shown);
}

}  // namespace varnhold
