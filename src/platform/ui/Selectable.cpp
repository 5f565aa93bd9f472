/*
 * Keeps the pressed flag, which a pointer press sets only while the widget is interactable and
 * which release or disabling always clears, and finds the widget's image.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace varnhold::platform {

Image* Selectable::image() const {
    if (auto* target = dynamic_cast<Image*>(targetGraphic.Get())) return target;
    return gameObject().GetComponent<Image>();
}

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (IsInteractable()) pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData& /*eventData*/) { pressed = false; }

void Selectable::OnDisable() { pressed = false; }

}  // namespace varnhold::platform
