#pragma once
// Base of the confirm dialog's action components: each lives on one action button from the opening that
// attached it until the dialog closes, checks once when attached, and acts at most once.
#include <functional>
#include <string_view>

#include "menu/audio/TypeSoundEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class ConfirmButton;
class FirestorManager;
class PlayerAccount;
class PlayerBaseData;
class Wallet;

class ConfirmAction : public platform::Behaviour {
public:
    // The dialog's price for learning a unit or the skill, and for upgrading either, whatever the catalogue
    // says.
    static constexpr int learnPrice = 15;
    static constexpr int upgradePrice = 10;

    // The button this component sits on; null when the object has none.
    ConfirmButton* Button() const;

protected:
    // The device's account, its wallet, current base and gateway; null (or nothing done) without them.
    PlayerAccount* Account() const;
    Wallet* Purse() const;
    PlayerBaseData* Base() const;
    FirestorManager* Gateway() const;
    void Play(TypeSoundEvent sound) const;
    // Makes `effect` the button's one click action; after it runs once the button carries none.
    void Arm(std::function<void()> effect);
    // The gem label "15" or "10" with the gem icon.
    void ShowGemPrice(int price);
    // Learning or upgrading with a point: `label` and the gem price on a green button that takes presses.
    void ShowPointAction(ConfirmButton& button, std::string_view label, int price);
    // Whether the wallet holds `price` gems and the current base a point to spend; false without either.
    bool CanSpendPoint(int price) const;
};

}  // namespace varnhold
