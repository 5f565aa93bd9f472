#pragma once
// Binds the unit window on the menu scene's built tree: its texts and relearn button, and the tree's cells,
// lines and level marks as the unit tree's data file wires them.
#include <memory>

namespace varnhold {

namespace platform {
class GameObject;
}
struct BaseData;
class ConfirmSkill;
class ConfirmUnit;
class SkillItem;
class TreeItem;
class TreeUnits;
class UnitBranch;
class UnitItemTree;
class UnitShopWindow;
struct UnitTreeLayout;

class UnitWindowBinder {
public:
    // `base` is the catalogue base whose units the cells show; the dialogs may be null.
    static void Bind(UnitShopWindow& window, const UnitTreeLayout& layout, const BaseData* base,
                     ConfirmUnit* confirmUnit, ConfirmSkill* confirmSkill);

private:
    struct Context;
    static void BindCell(const Context& context, platform::GameObject& node, UnitItemTree& cell);
    static void BindSkill(const Context& context);
    static void BindLevels(const Context& context);
};

}  // namespace varnhold
