#pragma once
// Base of widgets the player operates (buttons, sliders, scrollbars, input fields): interactable and pressed.
#include "platform/core/Ref.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/ui/Graphic.h"

namespace varnhold::platform {

class Image;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // A widget that is not interactable still catches the pointer; it just does nothing with it.
    bool interactable = true;
    // The graphic that shows the widget's state; the object's own graphic when unset.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed; }
    // The target graphic as an image, else the image on this object; null when neither.
    Image* image() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    bool pressed = false;
};

}  // namespace varnhold::platform
