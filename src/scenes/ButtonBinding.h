#pragma once
// Binds a button of a built tree to an operation of a behaviour that may be destroyed before the button is
// pressed; the press then does nothing.
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

struct ButtonBinding {
    template <class W>
    static void OnClick(platform::Button& button, W& target, void (W::*operation)()) {
        button.onClick.AddListener([alive = platform::Ref<W>(&target), operation] {
            if (W* still = alive.Get()) (still->*operation)();
        });
    }

    // With a value fixed when binding, such as the index of the button in its row.
    template <class W, class A>
    static void OnClick(platform::Button& button, W& target, void (W::*operation)(A), A argument) {
        button.onClick.AddListener([alive = platform::Ref<W>(&target), operation, argument] {
            if (W* still = alive.Get()) (still->*operation)(argument);
        });
    }

    // With another scene object as argument; the press does nothing once either is gone.
    template <class W, class A>
    static void OnClick(platform::Button& button, W& target, void (W::*operation)(A&),
                        std::type_identity_t<A>& argument) {
        button.onClick.AddListener(
            [alive = platform::Ref<W>(&target), operation, other = platform::Ref<A>(&argument)] {
                W* still = alive.Get();
                A* otherStill = other.Get();
                if (still && otherStill) (still->*operation)(*otherStill);
            });
    }

    // The button found by its node name; false when `root` has no single button named `name`.
    template <class W>
    static bool OnClick(platform::GameObject& root, std::string_view name, W& target,
                        void (W::*operation)()) {
        auto* button = WidgetLookup::Get<platform::Button>(root, name);
        if (button == nullptr) return false;
        OnClick(*button, target, operation);
        return true;
    }
};

}  // namespace varnhold
