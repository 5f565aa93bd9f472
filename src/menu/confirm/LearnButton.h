#pragma once
// Learns a unit of the current base for 15 gems and one point; it is also chosen while fewer than six are.
#include "menu/confirm/ConfirmAction.h"

namespace varnhold {

class ItemData;

class LearnButton : public ConfirmAction {
public:
    platform::Ref<ConfirmButton> buyButton;
    const ItemData* data = nullptr;

    LearnButton& SetupButton(int id, const ItemData& item);

private:
    void Learn(int id);
};

}  // namespace varnhold
