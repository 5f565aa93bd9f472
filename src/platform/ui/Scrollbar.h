#pragma once
// A bar with a handle: a value 0..1 (the handle's place), a size 0..1 (its length) and optional steps. While
// interactable, the pointer drags the handle; a press off the handle centres it there.
#include "platform/input/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {

class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    WidgetEvent<float> onValueChanged;

    float value() const { return current; }
    // Kept within [0, 1] and snapped to the steps; raises onValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return handleSize; }
    void SetSize(float value);
    // 0 or 1: continuous; n > 1: the value takes n evenly spaced positions.
    int numberOfSteps() const { return steps; }
    void SetNumberOfSteps(int value);

    // Where the handle lies along the bar, as fractions 0..1 from the bar's start.
    float HandleStart() const { return current * (1.0f - handleSize); }
    float HandleEnd() const { return HandleStart() + handleSize; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    // The pointer's place along the bar, 0 at its start and 1 at its end; nothing for a bar of no length.
    bool AlongBar(const PointerEventData& eventData, float& t) const;
    void FollowPointer(float t);

    float grab = 0;  // where on the handle the pointer holds it, as a fraction of the bar

    float current = 0;
    float handleSize = 0.2f;
    int steps = 0;
};

}  // namespace varnhold::platform
