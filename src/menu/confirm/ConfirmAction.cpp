/*
 * Gives the dialog's actions their shared access to account data, their look and their one-time
 * click handling. The lookups go from the app to the account and on to its wallet, base or
 * gateway, with null passed along when a step is absent. A derived action typically shows its
 * price, checks what the player can spend and then arms its effect.
 */
#include "menu/confirm/ConfirmAction.h"

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/audio/AudioEngine.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace varnhold {

ConfirmButton* ConfirmAction::Button() const { return GetComponent<ConfirmButton>(); }

PlayerAccount* ConfirmAction::Account() const {
    App* app = App::Instance(GetEngine());
    return app && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

Wallet* ConfirmAction::Purse() const {
    PlayerAccount* account = Account();
    return account ? account->wallet.get() : nullptr;
}

PlayerBaseData* ConfirmAction::Base() const {
    PlayerAccount* account = Account();
    return account ? account->GetCurrentBase() : nullptr;
}

FirestorManager* ConfirmAction::Gateway() const {
    PlayerAccount* account = Account();
    return account ? &account->Gateway() : nullptr;
}

void ConfirmAction::Play(TypeSoundEvent sound) const {
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(sound);
}

void ConfirmAction::Arm(std::function<void()> effect) {
    ConfirmButton* button = Button();
    if (!button || !button->confirmButton) return;
    button->confirmButton->onClick.AddListener(
        [self = platform::Ref<ConfirmAction>(this), effect = std::move(effect)] {
            ConfirmAction* alive = self.Get();
            if (!alive) return;
            effect();
            // A second press before the dialog is gone does nothing; the component outlives this frame.
            if (ConfirmButton* button = alive->Button()) button->ClearActions();
        });
}

void ConfirmAction::ShowGemPrice(int price) {
    if (ConfirmButton* button = Button()) button->ShowPrice(price, button->gems);
}

// The label and look go to the given button, but the price goes to the one this component sits on,
// so callers pass their own button.
void ConfirmAction::ShowPointAction(ConfirmButton& button, std::string_view label, int price) {
    button.SetAction(label, true);
    ShowGemPrice(price);
    button.SetLook(button.greenButton, button.green);
    if (button.confirmButton) button.confirmButton->interactable = true;
}

bool ConfirmAction::CanSpendPoint(int price) const {
    const Wallet* wallet = Purse();
    const PlayerBaseData* base = Base();
    // Exactly enough passes: for a price of 15, 15 gems and one point give true, 14 gems or no
    // points give false.
    return wallet && base && wallet->gems() >= price && base->unitAvailablePoint > 0;
}

}  // namespace varnhold
