#pragma once
// Finds the widgets of a built tree by the names its data gave them.
#include <string_view>

#include "platform/core/GameObject.h"

namespace varnhold {

class WidgetLookup {
public:
    // The one descendant of `root` (active or not) with that name; null when there is none or more than one.
    static platform::GameObject* Find(platform::GameObject& root, std::string_view name);

    // The component `T` of that descendant, or null.
    template <class T>
    static T* Get(platform::GameObject& root, std::string_view name) {
        platform::GameObject* found = Find(root, name);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    // Find and Get for a widget the tree must have: a missing one, or one without `T`, is an error in the
    // log.
    static platform::GameObject* Require(platform::GameObject& root, std::string_view name);
    template <class T>
    static T* RequireGet(platform::GameObject& root, std::string_view name) {
        platform::GameObject* found = Require(root, name);
        if (found == nullptr) return nullptr;
        T* widget = found->GetComponent<T>();
        if (widget == nullptr) ReportWrongKind(root, name);
        return widget;
    }

private:
    static void ReportWrongKind(platform::GameObject& root, std::string_view name);
};

}  // namespace varnhold
