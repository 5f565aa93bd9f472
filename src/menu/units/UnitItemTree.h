#pragma once
// One unit cell of the tree: locked, open to learn, learned, or learned and chosen for battle.
#include <string>
#include <vector>

#include "menu/units/TreeItem.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class GameObject;
}
class ItemLevel;
class UnitBranch;
class UnitItem;

class UnitItemTree : public TreeItem {
public:
    // The root cell, open without prerequisites.
    bool isFirsItemTree = false;
    platform::Color gray{0.35f, 0.35f, 0.38f, 1.0f};
    std::vector<platform::Ref<UnitBranch>> branches;
    platform::Ref<UnitItem> item;
    platform::Ref<ItemLevel> unitLevel;
    platform::Ref<platform::GameObject> equipPanel;
    std::vector<platform::Ref<TreeItem>> previousItems;

    // The name and needed level of the unit this cell shows; empty and 0 without one.
    std::string ItemName() const;
    int NeedLevel() const;

    // The root, or any prerequisite learned.
    bool CheckLearnedPreviousItem() const;
    void ActiveLearnItem(int id);
    void ActivateEquipItem(int id, int level);
    void ActivateUnEquipItem(int id, int level);
    void DisableItem();

private:
    void Paint(platform::Color color);
    void ShowLevel(int level);
    void ShowEquipMark(bool shown);
};

}  // namespace varnhold
