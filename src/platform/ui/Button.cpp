/*
 * Passes clicks of button 0 on to the listeners while the widget is interactable.
 */
#include "platform/ui/Button.h"

namespace varnhold::platform {

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace varnhold::platform
