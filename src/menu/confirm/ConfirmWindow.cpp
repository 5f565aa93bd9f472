/*
 * Fills, opens and closes the shared confirm dialog. SetupData writes the item card, remembers the
 * window to return to and calls Open, which slides the panel in and subscribes Close to inventory
 * and unit changes, so the dialog leaves as soon as the data behind it changes. Close drops the
 * button actions and subscriptions at once, while the panel is still sliding out. FinishClose runs
 * at the end of that slide, reopens the previous window and resets the state for the next opening.
 */
#include "menu/confirm/ConfirmWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "account/PlayerAccount.h"
#include "account/catalogue/ItemData.h"
#include "menu/App.h"
#include "menu/ItemLevel.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5, then
// 12, and so 0.12.
double RoundTwoDecimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

PlayerAccount* AccountOf(const platform::Engine& engine) {
    App* app = App::Instance(engine);
    return app && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

}  // namespace

// Growth compounds once per level above the first, so levels 0 and 1 leave the value as it is. For
// 100 at level 3 it goes 100, 103, 106.09, and the grey gain is 3 % of that, 3.18. Rounding
// happens only for display, not between levels.
std::string ConfirmWindow::FormattingUpgradeInfo(double defaultValue, int lvlItem) {
    double v = defaultValue;
    for (int level = 1; level < lvlItem; ++level) v = v + v * percentUpgrade;
    return fmt::format("<size=45> {0} </size>", RoundTwoDecimals(v)) +
           fmt::format("<color=#7d7d7d><size=35> (+{0})</size></color>",
                       RoundTwoDecimals(v * percentUpgrade));
}

// With NeedLevel 5, a level-4 player sees the name followed by "(Need level 5+)", and a level-5
// player the name alone.
std::string ConfirmWindow::RarityText(const ItemData& itemData, int accountLevel) {
    const Rarity& rarity = itemData.Rarity();
    const std::string_view name = EnumName(rarity.TypeRarity);
    if (accountLevel < rarity.NeedLevel) return fmt::format("{0} (Need level {1}+)", name, rarity.NeedLevel);
    return std::string(name);
}

// Callers may attach actions before or after this call, because opening does not clear the
// buttons; Close does. A null previous means that no window is reopened afterwards.
void ConfirmWindow::SetupData(const ItemData& itemData, Window* previous) {
    previousWindow = previous;
    if (itemPanel) itemPanel->SetActive(true);
    if (skillsPanel) skillsPanel->SetActive(false);
    if (icon) icon->sprite = itemData.Icon();
    if (backGroundIcon) backGroundIcon->sprite = itemData.BackgroundIcon();
    SetText(nameItem, itemData.Name());
    SetText(amountManaCost, fmt::format("{0}", itemData.ManaCost()));
    SetText(description, itemData.Description());
    SetText(rare, RarityText(itemData, PlayerLevel()));
    if (rare) rare->color = itemData.Rarity().ColorRarity;
    Open();
}

// The level the player sees: the account's own level stays 0, so it would ask a level-1 player for level 1.
int ConfirmWindow::PlayerLevel() const {
    const PlayerAccount* account = AccountOf(GetEngine());
    if (!account) return 0;
    const PlayerBaseData* base = account->GetCurrentBase();
    // baseLvl counts from 0, so a base at 0 is shown as level 1; without a current base the
    // account's own level is used unchanged.
    return base ? base->baseLvl + 1 : account->Lvl;
}

void ConfirmWindow::SetupShopConfirm(const ItemData& itemData, Window* previous) {
    SetupData(itemData, previous);
}

void ConfirmWindow::SetCombatData(const ItemData& itemData) {
    SetText(amountDamage, fmt::format("{0}", itemData.Damage()));
    SetText(amountSpeedAttack, fmt::format("{0}", itemData.AttackSpeed()));
}

void ConfirmWindow::ShowLevel(const platform::Ref<ItemLevel>& label, int value) {
    if (!label) return;
    label->gameObject().SetActive(true);
    label->DisplayLevel(value);
}

void ConfirmWindow::HideLevel(const platform::Ref<ItemLevel>& label) {
    if (label) label->gameObject().SetActive(false);
}

void ConfirmWindow::Open() {
    hiding.Kill();  // opened again while sliding out: the late close must not hide the new opening
    closing = false;
    Show();
    BecomeModal();
    PlaySound(TypeSoundEvent::OpenModalWindow);
    SubscribeChanges();
    ShowPanel(showSeconds);
}

// A button press and a change event can both ask to close. The closing flag lets the first through
// and stops the second from restarting the slide and the sound.
void ConfirmWindow::Close() {
    if (!isActive() || closing) return;
    closing = true;
    PlaySound(TypeSoundEvent::ButtonClick);
    DropActions();
    HidePanel(hideSeconds);
    UnsubscribeChanges();
    ClearModal();
}

// Buttons are cleared before the components are destroyed, since the armed actions capture a
// pointer to their component. Both slots are then emptied for the next opening.
void ConfirmWindow::DropActions() {
    if (leftButton) leftButton->ClearActions();
    if (rightButton) rightButton->ClearActions();
    for (platform::Ref<platform::Behaviour>* action : {&LeftComponentButton, &RightComponentButton}) {
        if (platform::Behaviour* component = action->Get()) GetEngine().Destroy(component);
        *action = nullptr;
    }
}

void ConfirmWindow::ShowPanel(float seconds) {
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (confirmPanel) platform::TransformTweens::DOLocalMoveY(tweens, *confirmPanel, shownPanelY, seconds);
    if (background) platform::WidgetTweens::DOColor(tweens, *background, backgroundColor, seconds);
}

// Panel and background move together from time 0. The appended interval still delays FinishClose
// when neither of them is set, and the sequence is kept in `hiding` so that Open or OnDestroy can
// kill it.
void ConfirmWindow::HidePanel(float seconds) {
    platform::TweenManager& tweens = GetEngine().Tweens();
    hiding = tweens.CreateSequence();
    if (confirmPanel)
        hiding.Insert(0.0f,
                      platform::TransformTweens::DOLocalMoveY(tweens, *confirmPanel, hiddenPanelY, seconds));
    if (background)
        hiding.Insert(
            0.0f, platform::WidgetTweens::DOColor(tweens, *background, platform::Color::clear(), seconds));
    hiding.AppendInterval(seconds);
    // Holds a Ref instead of a bare `this`, so the callback can tell whether the window still
    // exists when the time is up.
    hiding.AppendCallback([self = platform::Ref<ConfirmWindow>(this)] {
        if (self) self->FinishClose();
    });
}

// Setting closePreviousWindow suppresses the return to the previous window for one closing; it is
// reset here together with the remembered window.
void ConfirmWindow::FinishClose() {
    if (!closePreviousWindow)
        if (Window* previous = previousWindow.Get()) previous->Open();
    Hide();
    closing = false;
    previousWindow = nullptr;
    closePreviousWindow = false;
}

void ConfirmWindow::SubscribeChanges() {
    // Dropping the old subscriptions first keeps a repeated Open from subscribing Close twice.
    UnsubscribeChanges();
    PlayerAccount* account = AccountOf(GetEngine());
    if (!account) return;
    account->OnInventoryChanged.Subscribe<&ConfirmWindow::Close>(this);
    watchingInventory = true;
    if (!account->GetCurrentBase()) return;
    // GetCurrentBase yields a plain pointer; the shared one from `bases` is needed to fill the
    // weak watchedBase.
    const std::shared_ptr<PlayerBaseData>& base = account->bases[static_cast<size_t>(account->currentBase)];
    base->OnUnitsChanged.Subscribe<&ConfirmWindow::Close>(this);
    watchedBase = base;
}

// The account outlives the menu scene, so the dialog never stays on its events.
void ConfirmWindow::UnsubscribeChanges() {
    // Unsubscribes from the base that was watched, which need not be the current one by now. The
    // weak pointer does not keep that base alive, so a base already gone is skipped.
    if (std::shared_ptr<PlayerBaseData> base = watchedBase.lock())
        base->OnUnitsChanged.Unsubscribe<&ConfirmWindow::Close>(this);
    watchedBase.reset();
    if (!watchingInventory) return;
    if (PlayerAccount* account = AccountOf(GetEngine()))
        account->OnInventoryChanged.Unsubscribe<&ConfirmWindow::Close>(this);
    watchingInventory = false;
}

void ConfirmWindow::OnDestroy() {
    hiding.Kill();
    UnsubscribeChanges();
}

}  // namespace varnhold
