#pragma once
// A pressable widget: a press and release over it, while interactable, runs its click listeners in order.
#include "platform/input/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    WidgetEvent<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace varnhold::platform
