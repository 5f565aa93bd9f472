/*
 * Lifting reparents a control under the step's panel and remembers its parent and sibling index,
 * so that PutControlBack can restore both.
 */
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

namespace {
void ShiftBy(platform::GameObject* object, platform::Vector3 by) {
    if (object == nullptr) return;
    const platform::Vector3 at = object->transform().localPosition();
    object->transform().SetLocalPosition({at.x + by.x, at.y + by.y, at.z});
}
}  // namespace

void BaseTutorialStep::LiftControl(platform::Transform& control) {
    // There is room to remember one control, so an earlier one goes back before its record is
    // overwritten.
    PutControlBack();
    liftedParent = control.parent();
    liftedSibling = control.GetSiblingIndex();
    lifted = &control;
    control.SetParent(&transform(), true);
    const platform::Vector3 at = control.localPosition();
    // Their own positions serve as offsets: a prompt at (0, 200) with the control at (50, -300)
    // lands at (50, -100).
    ShiftBy(prompt.Get(), at);
    ShiftBy(hand.Get(), at);
    HandToFront();
}

void BaseTutorialStep::PutControlBack() {
    platform::Transform* control = lifted.Get();
    lifted = nullptr;
    if (control == nullptr) return;
    control->SetParent(liftedParent.Get(), true);
    control->SetSiblingIndex(liftedSibling);
}

void BaseTutorialStep::HandToFront() {
    if (hand) hand->transform().SetAsLastSibling();
}

}  // namespace varnhold
