#pragma once
// A widget's event (click, value changed, end of edit): ordered listeners, removable one by one or all at
// once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varnhold::platform {

template <class... Args>
class WidgetEvent {
public:
    using Action = std::function<void(Args...)>;
    struct ListenerId {
        uint64_t value = 0;
        bool operator==(const ListenerId&) const = default;
    };

    // A callable listener; the returned id removes it again.
    ListenerId AddListener(Action action) {
        ListenerId id{++lastId};
        Writable().push_back({nullptr, nullptr, id, std::move(action)});
        return id;
    }
    // A member function as listener; (object, method) removes it again. Adding twice calls it twice.
    template <auto Method, class Owner>
    void AddListener(Owner* owner) {
        Writable().push_back({owner, MethodTag<Method>(), ListenerId{++lastId},
                              [owner](Args... args) { (owner->*Method)(args...); }});
    }
    void RemoveListener(ListenerId id) {
        Erase([id](const Entry& e) { return e.id == id; });
    }
    // Removes every entry of that object and method.
    template <auto Method, class Owner>
    void RemoveListener(Owner* owner) {
        const void* tag = MethodTag<Method>();
        Erase([owner, tag](const Entry& e) { return e.owner == owner && e.tag == tag; });
    }
    void RemoveAllListeners() { entries.reset(); }
    size_t GetListenerCount() const { return entries ? entries->size() : 0; }

    // Runs the listeners present when it began, in the order they were added.
    void Invoke(Args... args) const {
        auto snapshot = entries;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.action(args...);
    }

private:
    struct Entry {
        const void* owner;
        const void* tag;
        ListenerId id;
        Action action;
    };
    using List = std::vector<Entry>;

    template <auto Method>
    static const void* MethodTag() {
        static const char tag = 0;  // one address per method; constant, not state
        return &tag;
    }
    // Copy on write: an invocation in progress keeps walking its own list.
    List& Writable() {
        if (!entries)
            entries = std::make_shared<List>();
        else if (entries.use_count() > 1)
            entries = std::make_shared<List>(*entries);
        return *entries;
    }
    template <class Match>
    void Erase(Match match) {
        if (!entries) return;
        std::erase_if(Writable(), match);
    }

    std::shared_ptr<List> entries;
    uint64_t lastId = 0;
};

}  // namespace varnhold::platform
