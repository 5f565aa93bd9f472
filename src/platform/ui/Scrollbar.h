#pragma once
// A bar with a handle: a value 0..1 (the handle's place), a size 0..1 (its length) and optional steps.
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {

class Scrollbar : public Selectable {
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

private:
    void Set(float value, bool notify);

    float current = 0;
    float handleSize = 0.2f;
    int steps = 0;
};

}  // namespace varnhold::platform
