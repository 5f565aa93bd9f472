/*
 * Asks for the player's name and passes it on. While the player types, the cleaned text only
 * decides whether the confirm button is usable. ConfirmName cleans the input again, gives the
 * result to the windows, the account and the preferences, and slides the panel away. The end of
 * that slide calls Close, which chooses the window that follows.
 */
#include "menu/NameWriteLineWindow.h"

#include "account/IInventoryWindowView.h"
#include "account/IWarWindowView.h"
#include "menu/App.h"
#include "menu/PreferenceKeys.h"
#include "menu/TermsServiceWindow.h"
#include "menu/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace varnhold {

void NameWriteLineWindow::Start() {
    if (!nameInputField) return;
    nameInputField->SetCharacterLimit(static_cast<int>(nameCharacterLimit));
    nameInputField->onValueChanged.AddListener<&NameWriteLineWindow::ChangedName>(this);
    nameInputField->onEndEdit.AddListener<&NameWriteLineWindow::EndWriteName>(this);
}

void NameWriteLineWindow::Open() {
    platform::PlayerPrefs& prefs = GetEngine().Prefs();
    Show();
    BecomeModal();
    // A stored name is cleaned again: the preferences file may have been edited by hand.
    const std::string stored =
        prefs.HasKey(PreferenceKeys::Name)
            ? NameFilter::Clean(prefs.GetString(PreferenceKeys::Name), nameCharacterLimit)
            : "";
    if (nameInputField && !stored.empty()) nameInputField->SetTextWithoutNotify(stored);
    // The stored name was set without notifying, so ChangedName did not run and the button's state
    // has to be set here.
    Lock(CleanedInput().empty());
    PlaySound(TypeSoundEvent::OpenModalWindow);
    ShowPanel(kPanelSeconds);
}

void NameWriteLineWindow::ShowPanel(float seconds) {
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (namePanel) platform::TransformTweens::DOLocalMoveY(tweens, *namePanel, kPanelShownY, seconds);
    if (background) platform::WidgetTweens::DOColor(tweens, *background, backgroundColor, seconds);
}

void NameWriteLineWindow::HidePanel(float seconds) {
    platform::TweenManager& tweens = GetEngine().Tweens();
    platform::Sequence hide = tweens.CreateSequence();
    if (namePanel)
        hide.Insert(0.0f,
                    platform::TransformTweens::DOLocalMoveY(tweens, *namePanel, kPanelHiddenY, seconds));
    if (background)
        hide.Insert(0.0f,
                    platform::WidgetTweens::DOColor(tweens, *background, platform::Color::clear(), seconds));
    // Both tweens start at 0 and the interval follows them. With seconds at 0.5 they end at 0.5
    // and the interval at 1.0; with neither tween the interval alone lasts 1.0, so Close comes at
    // the same moment.
    hide.AppendInterval(namePanel || background ? seconds : 2.0f * seconds);
    hide.AppendCallback([self = platform::Ref<NameWriteLineWindow>(this)] {
        // The window may be destroyed while the panel slides, so the callback checks its reference
        // first.
        if (self) self->Close();
    });
}

void NameWriteLineWindow::Close() {
    // The terms come first: until they are accepted, neither the inventory nor the war window
    // opens from here. After that an active inventory is preferred to the war window.
    if (!TermsServiceWindow::TermsAccepted(GetEngine().Prefs())) {
        if (termsServiceWindow) termsServiceWindow->Open();
    } else if (inventoryWindow && inventoryWindow->isActive()) {
        inventoryWindow->Open();
    } else if (warWindow) {
        warWindow->Open();
    }
    ClearModal();
    Hide();
}

void NameWriteLineWindow::ChangedName(const std::string& name) {
    // The cleaned text decides, not the typed one: spaces followed by "<>" clean to nothing and
    // block the button. The field itself is left alone while the player types.
    Lock(NameFilter::Clean(name, nameCharacterLimit).empty());
}

void NameWriteLineWindow::EndWriteName(const std::string& name) { ChangedName(name); }

void NameWriteLineWindow::ConfirmName() {
    const std::string name = CleanedInput();
    if (name.empty()) {  // the button is blocked then; a stray call keeps nothing
        Lock(true);
        return;
    }
    platform::Engine& engine = GetEngine();
    // Shows the name as it will be kept: with a limit of 16, "  Ann   Lee " becomes "Ann Lee".
    if (nameInputField) nameInputField->SetTextWithoutNotify(name);
    // The window gets the name only if it implements the view interface; otherwise the cast gives
    // null and it is skipped.
    if (auto* war = dynamic_cast<IWarWindowView*>(warWindow.Get())) war->SetUserName(name);
    if (auto* inventory = dynamic_cast<IInventoryWindowView*>(inventoryWindow.Get()))
        inventory->SetUserName(name);
    if (App* app = App::Instance(engine); app && app->HasAccount()) app->PlayerAccount().NickName = name;
    engine.Prefs().SetString(PreferenceKeys::Name, name);
    engine.Prefs().Save();
    // Blocked during the slide, so a second tap cannot start another HidePanel and a second Close.
    if (confirmButton) confirmButton->interactable = false;
    HidePanel(kPanelSeconds);
}

// Tint and usability change together, so a grey button is also one that takes no tap.
void NameWriteLineWindow::Lock(bool blocked) {
    if (!confirmButton) return;
    if (platform::Image* image = confirmButton->image())
        image->color = blocked ? gray : platform::Color::white();
    confirmButton->interactable = !blocked;
}

std::string NameWriteLineWindow::CleanedInput() const {
    // Without an input field the name counts as empty, so Open blocks the button and ConfirmName
    // stores nothing.
    return nameInputField ? NameFilter::Clean(nameInputField->text(), nameCharacterLimit) : "";
}

}  // namespace varnhold
