/*
 * Searches a built tree for a widget whose name is unique below the root; the root itself is not
 * tested. A missing name and a repeated one both give null, and Require logs them with the same
 * message.
 */
#include "scenes/WidgetLookup.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace varnhold {

namespace {
// Counts matches up to two: a second one makes the name ambiguous.
void Search(const platform::Transform& at, std::string_view name, platform::GameObject*& found, int& count) {
    for (platform::Transform* child : at.Children()) {
        platform::GameObject& object = child->gameObject();
        // Objects queued for destruction are not counted, so a leftover copy does not make a name
        // ambiguous. The count may reach three while outer levels unwind, which is harmless as
        // Find accepts exactly one.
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

platform::GameObject* WidgetLookup::Require(platform::GameObject& root, std::string_view name) {
    platform::GameObject* found = Find(root, name);
    if (!found)
        root.GetEngine().Log().Error(fmt::format("{}: no single widget named \"{}\"", root.name, name));
    return found;
}

void WidgetLookup::ReportWrongKind(platform::GameObject& root, std::string_view name) {
    root.GetEngine().Log().Error(
        fmt::format("{}: widget \"{}\" is not of the kind it needs", root.name, name));
}

}  // namespace varnhold
