#pragma once
// Lets the player scroll the shop's page by dragging it, within the page's height.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/IDragHandler.h"

namespace varnhold {

namespace platform {
class RectTransform;
}

class ShopPageDrag : public platform::Behaviour, public platform::IDragHandler {
public:
    platform::Ref<platform::RectTransform> content;

    void OnDrag(const platform::PointerEventData& eventData) override;
};

}  // namespace varnhold
