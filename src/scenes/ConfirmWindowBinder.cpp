/*
 * Fills a ConfirmWindow's widget references by looking nodes up by name below the dialog's root,
 * and adds the ItemLevel, ConfirmButton and front components that drive those nodes. Bind runs the
 * whole job once per window: the card, the two buttons, the close button, then the fronts. The
 * fronts come after the card because BindFronts reads skillsPanel, which BindCard sets. A node
 * that is not found yields null, and only the steps below it are skipped, so the rest of the
 * dialog is still bound.
 */
#include "scenes/ConfirmWindowBinder.h"

#include "menu/ItemLevel.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmSkill.h"
#include "menu/confirm/ConfirmTower.h"
#include "menu/confirm/ConfirmUnit.h"
#include "menu/confirm/ConfirmWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

using platform::GameObject;

GameObject* ConfirmWindowBinder::Node(GameObject& root, std::string_view name) {
    return WidgetLookup::Require(root, name);
}

template <class T>
platform::Ref<T> ConfirmWindowBinder::Widget(GameObject& root, std::string_view name) {
    return WidgetLookup::RequireGet<T>(root, name);
}

// The template's body is in this source file, so other sources can link only to the types
// instantiated here. A caller elsewhere that needs another widget type needs a line for it here.
template platform::Ref<platform::Text> ConfirmWindowBinder::Widget(GameObject&, std::string_view);
template platform::Ref<platform::Image> ConfirmWindowBinder::Widget(GameObject&, std::string_view);
template platform::Ref<platform::Button> ConfirmWindowBinder::Widget(GameObject&, std::string_view);

platform::Ref<ItemLevel> ConfirmWindowBinder::Level(GameObject& root, std::string_view name) {
    GameObject* node = Node(root, name);
    if (!node) return nullptr;
    ItemLevel& level = node->AddComponent<ItemLevel>();
    // The search starts at this node, not at the dialog's root, because UnitLevel, TowerLevel and
    // SkillLevel each have a levelText of their own.
    level.levelText = Widget<platform::Text>(*node, "levelText");
    return &level;
}

void ConfirmWindowBinder::Bind(ConfirmWindow& window, Window* skillReturn) {
    GameObject& root = window.gameObject();
    window.background = Widget<platform::Image>(root, "background");
    if (GameObject* panel = Node(root, "confirmPanel")) window.confirmPanel = &panel->transform();
    BindCard(window, root);
    window.leftButton = BindButton(root, "leftButton");
    window.rightButton = BindButton(root, "rightButton");
    // Close is the one button that gets its click handler here; the left and right ones are only
    // stored in their ConfirmButton.
    if (auto* close = Widget<platform::Button>(root, "Close").Get())
        ButtonBinding::OnClick(*close, window, &ConfirmWindow::Close);
    BindFronts(window, skillReturn);
}

void ConfirmWindowBinder::BindCard(ConfirmWindow& window, GameObject& root) {
    window.icon = Widget<platform::Image>(root, "icon");
    window.backGroundIcon = Widget<platform::Image>(root, "backGroundIcon");
    window.UnitLevel = Level(root, "UnitLevel");
    window.TowerLevel = Level(root, "TowerLevel");
    window.SkillLevel = Level(root, "SkillLevel");
    window.nameItem = Widget<platform::Text>(root, "nameItem");
    window.rare = Widget<platform::Text>(root, "rare");
    window.itemPanel = Node(root, "itemPanel");
    window.skillsPanel = Node(root, "skillsPanel");
    // Without an itemPanel the stat references are left as they were.
    if (GameObject* panel = window.itemPanel.Get()) BindStats(window, *panel);
}

// The item card's figures; the skill card has texts of the same names of its own.
void ConfirmWindowBinder::BindStats(ConfirmWindow& window, GameObject& panel) {
    window.amountDamage = Widget<platform::Text>(panel, "amountDamage");
    window.amountSpeedAttack = Widget<platform::Text>(panel, "amountSpeedAttack");
    window.amountManaCost = Widget<platform::Text>(panel, "amountManaCost");
    window.description = Widget<platform::Text>(panel, "description");
    window.amountCooldownOrHealth = Widget<platform::Text>(panel, "amountCooldownOrHealth");
    window.amountDefenceOrTypeAttack = Widget<platform::Text>(panel, "amountDefenceOrTypeAttack");
    window.healthOrCooldownText = Widget<platform::Text>(panel, "healthOrCooldownText");
    window.defenceOrTypeAttackText = Widget<platform::Text>(panel, "defenceOrTypeAttackText");
}

// Used for both action buttons. Their children share names such as priceText, so each lookup below
// starts at the button's own node.
platform::Ref<ConfirmButton> ConfirmWindowBinder::BindButton(GameObject& root, std::string_view name) {
    GameObject* node = Node(root, name);
    if (!node) return nullptr;
    ConfirmButton& button = node->AddComponent<ConfirmButton>();
    // The Button sits on the same node as the new ConfirmButton, so it is taken directly and not
    // looked up by name.
    button.confirmButton = node->GetComponent<platform::Button>();
    button.typeAction = Widget<platform::Text>(*node, "typeAction");
    button.priceField = Node(*node, "priceField");
    button.priceText = Widget<platform::Text>(*node, "priceText");
    button.currencyImage = Widget<platform::Image>(*node, "currencyImage");
    return &button;
}

void ConfirmWindowBinder::BindFronts(ConfirmWindow& window, Window* skillReturn) {
    GameObject& root = window.gameObject();
    // All three fronts share this one window, so whichever fills it writes to the same card and
    // buttons.
    root.AddComponent<ConfirmTower>().confirmWindow = &window;
    root.AddComponent<ConfirmUnit>().confirmWindow = &window;
    ConfirmSkill& skill = root.AddComponent<ConfirmSkill>();
    skill.confirmWindow = &window;
    skill.previousWindow = skillReturn;
    // The skill card's texts belong to the skill front, not to the window. With no skillsPanel
    // they stay unset, but the front itself is still added.
    if (GameObject* panel = window.skillsPanel.Get()) {
        skill.amountDamage = Widget<platform::Text>(*panel, "amountDamage");
        skill.amountAttackSpeed = Widget<platform::Text>(*panel, "amountAttackSpeed");
        skill.description = Widget<platform::Text>(*panel, "description");
    }
}

}  // namespace varnhold
