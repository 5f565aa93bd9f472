#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace varnhold::platform {

void Scrollbar::SetSize(float value) {
    if (!std::isnan(value)) handleSize = std::clamp(value, 0.0f, 1.0f);
}

void Scrollbar::SetNumberOfSteps(int value) {
    steps = std::max(value, 0);
    Set(current, true);
}

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = std::clamp(value, 0.0f, 1.0f);
    if (steps > 1)
        next = std::nearbyint(next * static_cast<float>(steps - 1)) / static_cast<float>(steps - 1);
    if (next == current) return;
    current = next;
    if (notify) onValueChanged.Invoke(current);
}

}  // namespace varnhold::platform
