/*
 * Changes the look, place and price of one dialog button, skipping whichever part is not bound.
 * The methods cover separate aspects and are meant to be combined: BuyButton sets the label, price
 * and default look, then greys the button through SetLook if the coins fall short. Greying does
 * not disable a press; what a press does depends on the listeners on onClick.
 */
#include "menu/confirm/ConfirmButton.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

void ConfirmButton::DefaultButton(const std::string& buttonImg, platform::Color actionColor) {
    if (confirmButton) {
        confirmButton->interactable = true;
        if (platform::Image* image = confirmButton->image()) {
            // Clears the tint that an earlier Deactivate leaves on the image.
            image->color = platform::Color::white();
            image->sprite = buttonImg;
        }
    }
    if (typeAction) typeAction->color = actionColor;
}

void ConfirmButton::SetAction(std::string_view label, bool withPrice) {
    if (!typeAction) return;
    typeAction->text = std::string(label);
    typeAction->transform().SetLocalPosition(withPrice ? upPosition : centerPosition);
}

void ConfirmButton::ShowPrice(int price, const std::string& currencySprite) {
    if (priceField) priceField->SetActive(true);
    if (priceText) priceText->text = fmt::format("{0}", price);
    if (currencyImage) currencyImage->sprite = currencySprite;
}

void ConfirmButton::HidePrice() {
    if (priceField) priceField->SetActive(false);
}

void ConfirmButton::SetLook(const std::string& sprite, platform::Color labelColor) {
    if (confirmButton)
        if (platform::Image* image = confirmButton->image()) {
            image->color = platform::Color::white();
            image->sprite = sprite;
        }
    if (typeAction) typeAction->color = labelColor;
}

void ConfirmButton::Deactivate() {
    if (confirmButton)
        if (platform::Image* image = confirmButton->image()) {
            image->sprite = goldButton;
            image->color = deactivationColor;
        }
    if (typeAction) typeAction->color = gray;
}

void ConfirmButton::Place(float x) {
    // An earlier Hide may have left the object inactive, so placing it also has to bring it back.
    gameObject().SetActive(true);
    // Reads the current position first so that only x changes and y and z keep their values.
    platform::Vector3 position = transform().localPosition();
    position.x = x;
    transform().SetLocalPosition(position);
}

void ConfirmButton::Hide() { gameObject().SetActive(false); }

void ConfirmButton::ClearActions() {
    // Removes every listener of the button, including those that did not come from ConfirmAction.
    if (confirmButton) confirmButton->onClick.RemoveAllListeners();
}

}  // namespace varnhold
