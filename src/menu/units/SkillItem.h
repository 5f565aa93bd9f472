#pragma once
// The tree's cell for the base's passive skill: locked, open to learn, or learned and open to upgrade.
#include <vector>

#include "menu/TypeConfirm.h"
#include "menu/units/TreeItem.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform
class ConfirmSkill;
class ItemLevel;
class UnitBranch;

class SkillItem : public TreeItem {
public:
    TypeConfirm typeConfirm = TypeConfirm::Disable;
    std::vector<platform::Ref<UnitBranch>> branches;
    platform::Ref<ItemLevel> unitLevel;
    platform::Ref<platform::GameObject> equipPanel;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> iconItem;
    platform::Ref<ConfirmSkill> confirmWindow;
    std::vector<platform::Ref<TreeItem>> previousItems;
    platform::Color gray{0.35f, 0.35f, 0.38f, 1.0f};
    // The skill level last shown.
    int level = 0;

    // Makes SelectItem the button's only click action.
    void Start() override;
    // Any prerequisite learned; none listed gives false.
    bool CheckLearnedPreviousItem() const;
    void ActiveLearnItem(int skillLvl);
    void ActivateUpgrade(int skillLvl);
    void DisableItem();
    void SelectItem();

private:
    void ShowMarks(bool shown);
};

}  // namespace varnhold
