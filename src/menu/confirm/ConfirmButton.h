#pragma once
// One action button of the confirm dialog: its label, the price with its currency icon, and its looks.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

class ConfirmButton : public platform::Behaviour {
public:
    platform::Ref<platform::Text> typeAction;
    platform::Ref<platform::GameObject> priceField;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Image> currencyImage;
    platform::Ref<platform::Button> confirmButton;
    std::string coins = "Icon/Coin";
    std::string gems = "Icon/Gem";
    std::string grayButton = "UI/Button/Edge";
    std::string greenButton = "UI/Button/Green";
    std::string goldButton = "UI/Button/Gold";
    // Label colours, light enough to read on their buttons.
    platform::Color green{0.9f, 1.0f, 0.9f, 1.0f};
    platform::Color gray{0.68f, 0.73f, 0.82f, 1.0f};
    platform::Color gold{1.0f, 0.97f, 0.86f, 1.0f};
    platform::Color deactivationColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The buttons' x when two share the dialog; the label's place with and without a price.
    float offset = 175.0f;
    platform::Vector3 upPosition{0.0f, 37.0f, 0.0f};
    platform::Vector3 centerPosition{0.0f, 0.0f, 0.0f};

    // Interactable, image white with sprite `buttonImg`, label in `actionColor`.
    void DefaultButton(const std::string& buttonImg, platform::Color actionColor);
    // The label's text; it sits up when a price shows and in the centre otherwise.
    void SetAction(std::string_view label, bool withPrice);
    // A price with the coin or gem icon; HidePrice leaves the label alone.
    void ShowPrice(int price, const std::string& currencySprite);
    void HidePrice();
    // The button's sprite and the label's colour, interactable left as it is.
    void SetLook(const std::string& sprite, platform::Color labelColor);
    // Pressable but greyed: the gold sprite tinted, the label grey.
    void Deactivate();
    // Shows the button at local x `x`, or hides it.
    void Place(float x);
    void Hide();
    // Drops every click action, so a press does nothing until an action is attached again.
    void ClearActions();
};

}  // namespace varnhold
