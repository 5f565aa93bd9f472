#pragma once
// A widget's event (click, value changed, end of edit): ordered listeners, removable one by one or all at
// once. The game's event type underneath; listeners added by callable get an id to remove them by.
#include <cstdint>

#include "platform/events/Event.h"

namespace varnhold::platform {

template <class... Args>
class WidgetEvent {
public:
    using Action = typename Event<Args...>::Action;
    struct ListenerId {
        uint64_t value = 0;
        bool operator==(const ListenerId&) const = default;
    };

    // A callable listener; the returned id removes it again.
    ListenerId AddListener(Action action) {
        ListenerId id{++lastId};
        listeners.Subscribe(nullptr, Tag(id), std::move(action));
        return id;
    }
    // A member function as listener; (object, method) removes it again. Adding twice calls it twice.
    template <auto Method, class Owner>
    void AddListener(Owner* owner) {
        listeners.template Subscribe<Method>(owner);
    }
    void RemoveListener(ListenerId id) { listeners.Unsubscribe(nullptr, Tag(id)); }
    // Removes every entry of that object and method.
    template <auto Method, class Owner>
    void RemoveListener(Owner* owner) {
        for (size_t before = listeners.Count() + 1; listeners.Count() < before;) {
            before = listeners.Count();
            listeners.template Unsubscribe<Method>(owner);
        }
    }
    void RemoveAllListeners() { listeners.Clear(); }
    size_t GetListenerCount() const { return listeners.Count(); }

    // Runs the listeners present when it began, in the order they were added.
    void Invoke(Args... args) const { listeners.Raise(args...); }

private:
    static const void* Tag(ListenerId id) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(id.value));
    }

    Event<Args...> listeners;
    uint64_t lastId = 0;
};

}  // namespace varnhold::platform
