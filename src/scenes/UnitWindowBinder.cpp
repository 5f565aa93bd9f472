/*
 * Wires the unit window's components to its built widget tree, following a UnitTreeLayout. Bind
 * sets up the window and its TreeUnits, then makes one item per cell in list order, and after that
 * the skill and the level marks. A Context carries the shared state between these steps; its map
 * from node name to bound cell is how later cells and the skill find their prerequisites. Nodes
 * that cannot be found are skipped, so the tree may end up with fewer items than the layout lists.
 */
#include "scenes/UnitWindowBinder.h"

#include <map>
#include <string>
#include <vector>

#include "account/catalogue/BaseData.h"
#include "menu/ItemLevel.h"
#include "menu/confirm/ConfirmSkill.h"
#include "menu/confirm/ConfirmUnit.h"
#include "menu/units/SkillItem.h"
#include "menu/units/TreeLevel.h"
#include "menu/units/TreeUnits.h"
#include "menu/units/UnitBranch.h"
#include "menu/units/UnitItem.h"
#include "menu/units/UnitItemTree.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ConfirmWindowBinder.h"
#include "scenes/UnitTreeLayout.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

using platform::GameObject;
using Binder = ConfirmWindowBinder;

// What the binding steps share during one call of Bind. It holds references and plain pointers to
// objects owned elsewhere, so it must not outlive that call.
struct UnitWindowBinder::Context {
    UnitShopWindow& window;
    TreeUnits& tree;
    const UnitTreeLayout& layout;
    const BaseData* base;
    ConfirmUnit* confirmUnit;
    ConfirmSkill* confirmSkill;
    // Cells bound so far, by the node name the layout uses for them. Cells whose node was not
    // found are absent.
    std::map<std::string, platform::Ref<TreeItem>, std::less<>> cells;

    GameObject& root() const { return window.gameObject(); }
};

namespace {

// Lines wider than tall fill from the left, the others from the top down.
platform::Ref<UnitBranch> MakeBranch(GameObject& root, const std::string& name, float seconds) {
    // Looked up from the window's root; with no image of that name there is no branch, and the
    // caller leaves it out.
    platform::Ref<platform::Image> image = Binder::Widget<platform::Image>(root, name);
    if (!image) return nullptr;
    platform::Image& line = *image;
    const auto* rect = line.gameObject().GetComponent<platform::RectTransform>();
    // A line of 120 by 8 fills horizontally, one of 8 by 120 vertically. A square one, or one
    // without a RectTransform, counts as vertical.
    const bool across = rect && rect->sizeDelta().x > rect->sizeDelta().y;
    line.type = platform::Image::Type::Filled;
    line.fillMethod =
        across ? platform::Image::FillMethod::Horizontal : platform::Image::FillMethod::Vertical;
    // The origin's meaning depends on the fill method: 0 is the left end of a horizontal fill, 1
    // the top of a vertical one.
    line.fillOrigin = across ? 0 : 1;
    // Lines start empty, whatever fill the image had before.
    line.SetFillAmount(0.0f);
    UnitBranch& branch = line.gameObject().AddComponent<UnitBranch>();
    branch.branch = image;
    branch.duration = seconds;
    return &branch;
}

// The result can be shorter than `names`, so its indexes need not match those of the layout's
// list.
std::vector<platform::Ref<UnitBranch>> MakeBranches(GameObject& root, const std::vector<std::string>& names,
                                                    float seconds) {
    std::vector<platform::Ref<UnitBranch>> out;
    for (const std::string& name : names)
        if (auto branch = MakeBranch(root, name, seconds)) out.push_back(branch);
    return out;
}

// Takes the first unit with that name and shares ownership of it with the catalogue. Null when
// there is no base or no such unit.
std::shared_ptr<const MobData> UnitNamed(const BaseData* base, const std::string& name) {
    if (!base) return nullptr;
    for (const auto& unit : base->mobAssets)
        if (unit->Name() == name) return unit;
    return nullptr;
}

}  // namespace

void UnitWindowBinder::Bind(UnitShopWindow& window, const UnitTreeLayout& layout, const BaseData* base,
                            ConfirmUnit* confirmUnit, ConfirmSkill* confirmSkill) {
    GameObject& root = window.gameObject();
    GameObject* treeNode = Binder::Node(root, "treeUnits");
    // Without a "treeUnits" node the component goes on the window's own root, so the steps below
    // have a tree either way.
    TreeUnits& tree = (treeNode ? *treeNode : root).AddComponent<TreeUnits>();
    window.treeUnits = &tree;
    window.availableText = Binder::Widget<platform::Text>(root, "availableText");
    window.amountUnit = Binder::Widget<platform::Text>(root, "amountUnit");
    // The same node serves twice: the window keeps its transform, and the tree further down keeps
    // its Button.
    if (GameObject* relearn = Binder::Node(root, "relearnButton"))
        window.relearnButton = &relearn->transform();
    tree.availableText = window.availableText;
    tree.priceRelearnText = Binder::Widget<platform::Text>(root, "priceRelearnText");
    tree.relearnButton = Binder::Widget<platform::Button>(root, "relearnButton");
    tree.priceRelearn = layout.priceRelearn;
    if (confirmSkill) confirmSkill->previousWindow = &window;
    // Made once the tree component exists, since the Context refers to it; the cell map starts
    // empty.
    Context context{window, tree, layout, base, confirmUnit, confirmSkill, {}};
    for (const UnitTreeLayout::Cell& cell : layout.cells) {
        GameObject* node = Binder::Node(root, cell.node);
        // A skipped cell enters neither the map nor treeItems, so cells that name it as previous
        // simply lack that link.
        if (!node) continue;
        UnitItemTree& item = node->AddComponent<UnitItemTree>();
        item.isFirsItemTree = cell.root;
        // Finds only cells bound in earlier rounds of the loop, which is why the layout lists
        // prerequisites first. If B names A, A is already in the map when B's turn comes.
        for (const std::string& previous : cell.previous)
            if (auto it = context.cells.find(previous); it != context.cells.end())
                item.previousItems.push_back(it->second);
        // Branch images are looked up from the window's root, not below the cell, so a line may
        // lie anywhere in the window.
        item.branches = MakeBranches(root, cell.branches, layout.branchSeconds);
        BindCell(context, *node, item);
        // BindCell has just set item.item, so this line cannot move above it. The unit is null
        // when `base` is null.
        item.item->mobData = UnitNamed(base, cell.unit);
        context.cells.emplace(cell.node, &item);
        tree.treeItems.push_back(&item);
    }
    // Must follow the loop: the skill may name any cell, so the map has to be complete.
    BindSkill(context);
    BindLevels(context);
}

// The button and the background sit on the cell's node itself, while the icon, the level and the
// equip panel are looked up from that node by name. Every cell can therefore use the same names
// inside.
void UnitWindowBinder::BindCell(const Context& context, GameObject& node, UnitItemTree& cell) {
    UnitItem& face = node.AddComponent<UnitItem>();
    face.button = node.GetComponent<platform::Button>();
    face.iconItem = Binder::Widget<platform::Image>(node, "iconItem");
    face.iconBackground = node.GetComponent<platform::Image>();
    face.confirmWindow = context.confirmUnit;
    face.currentWindow = &context.window;
    cell.item = &face;
    cell.unitLevel = Binder::Level(node, "unitLevel");
    cell.equipPanel = Binder::Node(node, "equipPanel");
}

void UnitWindowBinder::BindSkill(const Context& context) {
    GameObject* node = Binder::Node(context.root(), context.layout.skill.node);
    if (!node) return;
    SkillItem& skill = node->AddComponent<SkillItem>();
    skill.button = node->GetComponent<platform::Button>();
    skill.iconItem = Binder::Widget<platform::Image>(*node, "iconItem");
    skill.unitLevel = Binder::Level(*node, "unitLevel");
    skill.equipPanel = Binder::Node(*node, "equipPanel");
    skill.confirmWindow = context.confirmSkill;
    // Names without a bound cell are left out, as for the cells.
    for (const std::string& previous : context.layout.skill.previous)
        if (auto it = context.cells.find(previous); it != context.cells.end())
            skill.previousItems.push_back(it->second);
    skill.branches =
        MakeBranches(context.root(), context.layout.skill.branches, context.layout.branchSeconds);
    // The Context is const, but its tree is a reference, so the tree itself can still be changed
    // here.
    context.tree.skillItem = &skill;
}

// Marks are stored in the layout's order; one whose node is not found is passed over and the rest
// still follow.
void UnitWindowBinder::BindLevels(const Context& context) {
    for (const UnitTreeLayout::Level& level : context.layout.levels) {
        GameObject* node = Binder::Node(context.root(), level.node);
        if (!node) continue;
        TreeLevel& mark = node->AddComponent<TreeLevel>();
        mark.level = level.level;
        mark.levelText = Binder::Widget<platform::Text>(*node, "levelText");
        mark.line = Binder::Widget<platform::Image>(*node, "line");
        context.tree.treeLevels.push_back(&mark);
    }
}

}  // namespace varnhold
