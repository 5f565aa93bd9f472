#pragma once
// A value between a minimum and a maximum, optionally whole numbers; pressing or dragging along it sets it.
#include "platform/input/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // Raised with the new value whenever the value changes (not when it is set to what it was).
    WidgetEvent<float> onValueChanged;

    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    bool wholeNumbers() const { return whole; }
    // Changing the range or rounding re-applies them to the current value.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return current; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value's place in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& eventData);

    float minimum = 0;
    float maximum = 1;
    bool whole = false;
    float current = 0;
};

}  // namespace varnhold::platform
