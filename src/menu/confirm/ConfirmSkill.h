#pragma once
// Fills the confirm dialog's skill card for the base's passive skill: learn, upgrade, or only the card.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Text;
}
class ConfirmWindow;
class Window;

class ConfirmSkill : public platform::Behaviour {
public:
    static constexpr int skillMiltiplier = 3;

    platform::Ref<ConfirmWindow> confirmWindow;
    platform::Ref<platform::Text> amountDamage;
    platform::Ref<platform::Text> amountAttackSpeed;
    platform::Ref<platform::Text> description;
    // The window the skill card returns to.
    platform::Ref<Window> previousWindow;

    void ConfirmLearnSKill();
    void ShowSkillInfo();
    void ConfirmUpgradeSkill(int level);

    // "+3%" at level 1, one percent more per level, with the next level's "+1%" in grey.
    static std::string UpgradeAmountSkill(int defaultValue, int level);

private:
    // Opens the dialog on the skill card; false when the dialog is not bound.
    bool OpenSkillCard();
    void ShowBaseFigures();
};

}  // namespace varnhold
