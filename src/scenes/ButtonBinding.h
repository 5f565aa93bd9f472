#pragma once
// Binds a button of a built tree, found by its node name, to an operation of a behaviour that may be
// destroyed before the button is pressed.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

struct ButtonBinding {
    // False when `root` has no single button named `name`.
    template <class W>
    static bool OnClick(platform::GameObject& root, std::string_view name, W& target,
                        void (W::*operation)()) {
        auto* button = WidgetLookup::Get<platform::Button>(root, name);
        if (button == nullptr) return false;
        button->onClick.AddListener([alive = platform::Ref<W>(&target), operation] {
            if (W* still = alive.Get()) (still->*operation)();
        });
        return true;
    }
};

}  // namespace varnhold
