/*
 * Fills the dialog's skill card in three variants: learn, upgrade and plain view. Each one begins
 * with OpenSkillCard and stops if that fails, so a dialog without both buttons stays untouched.
 * Learning and upgrading centre the right button, attach their action to it and hide the left one;
 * the plain view hides both.
 */
#include "menu/confirm/ConfirmSkill.h"

#include <fmt/format.h>

#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/confirm/LearnSkill.h"
#include "menu/confirm/UpgradeSkill.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

constexpr const char* kSkillDescription =
    "Passive skill that constantly increases the attack speed and attack power of all your units";

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// The first level already has the full default, hence the minus one: a default of 3 at level 4
// gives 3 + 4 - 1 = "+6%". The grey "(+1%)" is fixed text and holds only while a level adds
// exactly one percent.
std::string ConfirmSkill::UpgradeAmountSkill(int defaultValue, int level) {
    return fmt::format("<size=45>+{0}%</size> <color=#7d7d7d><size=35> (+1%)</size></color>",
                       defaultValue + level - 1);
}

bool ConfirmSkill::OpenSkillCard() {
    // Both buttons are checked here because the callers use them without another test.
    if (!confirmWindow || !confirmWindow->leftButton || !confirmWindow->rightButton) return false;
    ConfirmWindow& window = *confirmWindow;
    window.Open();
    window.previousWindow = previousWindow;
    // The item panel and the skill panel share the dialog, so one has to go off when the other
    // comes on.
    if (window.itemPanel) window.itemPanel->SetActive(false);
    if (window.skillsPanel) window.skillsPanel->SetActive(true);
    SetText(description, kSkillDescription);
    return true;
}

// Damage and attack speed share one figure, "+3%", the same as level 1 in UpgradeAmountSkill but
// without the grey step.
void ConfirmSkill::ShowBaseFigures() {
    SetText(amountDamage, fmt::format("+{0}%", skillMiltiplier));
    SetText(amountAttackSpeed, fmt::format("+{0}%", skillMiltiplier));
}

void ConfirmSkill::ConfirmLearnSKill() {
    if (!OpenSkillCard()) return;
    ConfirmWindow& window = *confirmWindow;
    ShowBaseFigures();
    window.rightButton->Place(0.0f);
    // The action sits on the right button but is recorded in LeftComponentButton, so the field's
    // name does not tell which button carries it.
    window.LeftComponentButton = &window.rightButton->gameObject().AddComponent<LearnSkill>().SetupButton();
    window.leftButton->Hide();
    ConfirmWindow::HideLevel(window.TowerLevel);
    ConfirmWindow::HideLevel(window.UnitLevel);
    ConfirmWindow::ShowLevel(window.SkillLevel, 1);
}

void ConfirmSkill::ShowSkillInfo() {
    if (!OpenSkillCard()) return;
    ConfirmWindow& window = *confirmWindow;
    ShowBaseFigures();
    window.leftButton->Hide();
    window.rightButton->Hide();
    ConfirmWindow::HideLevel(window.TowerLevel);
    ConfirmWindow::ShowLevel(window.UnitLevel, 1);
    ConfirmWindow::ShowLevel(window.SkillLevel, 1);
}

void ConfirmSkill::ConfirmUpgradeSkill(int level) {
    if (!OpenSkillCard()) return;
    ConfirmWindow& window = *confirmWindow;
    ConfirmWindow::HideLevel(window.TowerLevel);
    ConfirmWindow::ShowLevel(window.UnitLevel, level);
    ConfirmWindow::ShowLevel(window.SkillLevel, level);
    SetText(amountDamage, UpgradeAmountSkill(skillMiltiplier, level));
    SetText(amountAttackSpeed, UpgradeAmountSkill(skillMiltiplier, level));
    window.rightButton->Place(0.0f);
    window.LeftComponentButton = &window.rightButton->gameObject().AddComponent<UpgradeSkill>().SetupButton();
    window.leftButton->Hide();
}

}  // namespace varnhold
