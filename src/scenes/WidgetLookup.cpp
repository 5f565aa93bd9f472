#include "scenes/WidgetLookup.h"

namespace varnhold {

namespace {
// Counts matches up to two: a second one makes the name ambiguous.
void Search(const platform::Transform& at, std::string_view name, platform::GameObject*& found, int& count) {
    for (platform::Transform* child : at.Children()) {
        platform::GameObject& object = child->gameObject();
        if (object.name == name && !object.IsDestroyQueued() && ++count == 1) found = &object;
        if (count > 1) return;
        Search(*child, name, found, count);
    }
}
}  // namespace

platform::GameObject* WidgetLookup::Find(platform::GameObject& root, std::string_view name) {
    platform::GameObject* found = nullptr;
    int count = 0;
    Search(root.transform(), name, found, count);
    return count == 1 ? found : nullptr;
}

}  // namespace varnhold
