#pragma once
// Binds the confirm dialog on the menu scene's built tree: its card, its two action buttons and the three
// front objects (towers, units, skill) that fill it, which sit on the dialog's root.
#include <string_view>

#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class GameObject;
}
class ConfirmButton;
class ConfirmWindow;
class ItemLevel;
class Window;

class ConfirmWindowBinder {
public:
    // Adds ConfirmTower, ConfirmUnit and ConfirmSkill to the dialog's root; the skill card returns to
    // `skillReturn` (may be null).
    static void Bind(ConfirmWindow& window, Window* skillReturn);

    // The component `T` of the widget `name` below `root`; a missing one is reported in the log.
    template <class T>
    static platform::Ref<T> Widget(platform::GameObject& root, std::string_view name);
    static platform::GameObject* Node(platform::GameObject& root, std::string_view name);
    // An ItemLevel on the node `name`, showing its `levelText` child.
    static platform::Ref<ItemLevel> Level(platform::GameObject& root, std::string_view name);

private:
    static void BindCard(ConfirmWindow& window, platform::GameObject& root);
    static void BindStats(ConfirmWindow& window, platform::GameObject& panel);
    static platform::Ref<ConfirmButton> BindButton(platform::GameObject& root, std::string_view name);
    static void BindFronts(ConfirmWindow& window, Window* skillReturn);
};

}  // namespace varnhold
