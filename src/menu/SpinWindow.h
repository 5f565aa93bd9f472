#pragma once
// The daily wheel, drawn over the window it was opened from.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

class SpinInfoPanel;
class Wheel;

class SpinWindow : public Window {
public:
    platform::Ref<Wheel> wheel;
    platform::Ref<SpinInfoPanel> spinInfoPanel;
    platform::Ref<Window> previousWindow;

    void Open() override;
    void Close() override;
    bool ClosesAloneOnBack() const override { return isActive(); }
};

}  // namespace varnhold
