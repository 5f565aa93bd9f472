#pragma once
// The modal dialog through which every purchase and change of a tower, unit or the skill goes: an item card
// or the skill card sliding in, and up to two action buttons whose actions are attached per opening.
#include <memory>
#include <string>

#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/tween/Sequence.h"

namespace varnhold {

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform
class ConfirmButton;
class ItemData;
class ItemLevel;
class PlayerBaseData;

class ConfirmWindow : public Window {
public:
    // 0.03 as a single-precision value, widened.
    static constexpr double percentUpgrade = static_cast<double>(0.03f);
    static constexpr float shownPanelY = 750.0f;
    static constexpr float hiddenPanelY = 3000.0f;
    static constexpr float showSeconds = 0.3f;
    static constexpr float hideSeconds = 0.5f;

    platform::Ref<platform::Transform> confirmPanel;
    platform::Ref<platform::Image> background;
    platform::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.7f};
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> backGroundIcon;
    platform::Ref<ItemLevel> UnitLevel;
    platform::Ref<ItemLevel> TowerLevel;
    platform::Ref<ItemLevel> SkillLevel;
    platform::Ref<platform::GameObject> itemPanel;
    platform::Ref<platform::GameObject> skillsPanel;
    platform::Ref<platform::Text> nameItem;
    platform::Ref<platform::Text> rare;
    platform::Ref<platform::Text> amountDamage;
    platform::Ref<platform::Text> amountSpeedAttack;
    platform::Ref<platform::Text> amountManaCost;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Text> amountCooldownOrHealth;
    platform::Ref<platform::Text> amountDefenceOrTypeAttack;
    platform::Ref<platform::Text> healthOrCooldownText;
    platform::Ref<platform::Text> defenceOrTypeAttackText;
    platform::Ref<ConfirmButton> leftButton;
    platform::Ref<ConfirmButton> rightButton;
    // The main action, whichever button carries it; the upgrade of a two-button layout on the right.
    platform::Ref<platform::Behaviour> LeftComponentButton;
    platform::Ref<platform::Behaviour> RightComponentButton;
    platform::Ref<Window> previousWindow;

    void SetupData(const ItemData& itemData, Window* previous);
    // The shop's opening is the general one.
    void SetupShopConfirm(const ItemData& itemData, Window* previous);
    void SetCombatData(const ItemData& itemData);
    // "<size=45> v </size>" with the value grown by 3 % per level above the first, then the next
    // level's gain in grey; both rounded to two decimals, halves to even.
    static std::string FormattingUpgradeInfo(double defaultValue, int lvlItem);
    // The rarity's name, with the level it needs when the player's level is below it.
    static std::string RarityText(const ItemData& itemData, int accountLevel);

    void Open() override;
    void Close() override;
    // Also while sliding out, so that a second press finds nothing to act on.
    bool ClosesAloneOnBack() const override { return isActive(); }
    void OnDestroy() override;

    // Shows a level label with `value`; hides one.
    static void ShowLevel(const platform::Ref<ItemLevel>& label, int value);
    static void HideLevel(const platform::Ref<ItemLevel>& label);

private:
    int PlayerLevel() const;
    void ShowPanel(float seconds);
    void HidePanel(float seconds);
    void FinishClose();
    void SubscribeChanges();
    void UnsubscribeChanges();
    void DropActions();

    std::weak_ptr<PlayerBaseData> watchedBase;
    bool watchingInventory = false;
    bool closing = false;
    platform::Sequence hiding;
};

}  // namespace varnhold
