#pragma once
// The game's event: an ordered list of subscribers. Subscribing appends (duplicates too), unsubscribing
// removes one matching entry, raising runs the subscribers present when it began, in order. A member function
// of a scene object is held by handle: once its object is gone it is skipped, and unsubscribing drops it.
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace varnhold::platform {

template <class... Args>
class Event {
public:
    using Action = std::function<void(Args...)>;

    // A member function as subscriber; (object, method) identifies it for Unsubscribe.
    template <auto Method, class Owner>
    void Subscribe(Owner* owner) {
        Add(
            owner, MethodTag<Method>(), [owner](Args... args) { (owner->*Method)(args...); },
            HandleOf(owner));
    }
    template <auto Method, class Owner>
    void Unsubscribe(Owner* owner) {
        Remove(owner, MethodTag<Method>());
    }

    // Any callable, identified by an owner and a tag of the caller's choice.
    void Subscribe(const void* owner, const void* tag, Action action) { Add(owner, tag, std::move(action)); }
    void Unsubscribe(const void* owner, const void* tag) { Remove(owner, tag); }

    // Removes every entry of an owner (used when the owner goes away).
    void UnsubscribeAll(const void* owner);
    void Clear() { entries.reset(); }

    void Raise(Args... args) const;
    size_t Count() const { return entries ? entries->size() : 0; }

private:
    struct Entry {
        const void* owner;
        const void* tag;
        Action action;
        // Set for a scene object: the entry is live only while the object is.
        Ref<Object> alive;
        bool guarded = false;

        bool Gone() const { return guarded && !alive; }
    };
    using List = std::vector<Entry>;

    template <auto Method>
    static const void* MethodTag() {
        static const char tag = 0;  // one address per method; constant, not state
        return &tag;
    }

    // The scene object behind a subscriber, if it is one that the engine has issued a handle for.
    template <class Owner>
    static Ref<Object> HandleOf(Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>) {
            Object* object = dynamic_cast<Object*>(const_cast<std::remove_const_t<Owner>*>(owner));
            if (object != nullptr && object->Id().generation != 0) return Ref<Object>(object);
        }
        return nullptr;
    }

    void Add(const void* owner, const void* tag, Action action, Ref<Object> alive = nullptr);
    void Remove(const void* owner, const void* tag);
    // Copy on write: a raise in progress keeps iterating its own list.
    List& Writable();

    std::shared_ptr<List> entries;
};

template <class... Args>
void Event<Args...>::Raise(Args... args) const {
    auto snapshot = entries;
    if (!snapshot) return;
    for (const auto& entry : *snapshot)
        if (!entry.Gone()) entry.action(args...);
}

template <class... Args>
typename Event<Args...>::List& Event<Args...>::Writable() {
    if (!entries)
        entries = std::make_shared<List>();
    else if (entries.use_count() > 1)
        entries = std::make_shared<List>(*entries);
    return *entries;
}

template <class... Args>
void Event<Args...>::Add(const void* owner, const void* tag, Action action, Ref<Object> alive) {
    const bool guarded = static_cast<bool>(alive);
    Writable().push_back({owner, tag, std::move(action), alive, guarded});
}

template <class... Args>
void Event<Args...>::Remove(const void* owner, const void* tag) {
    if (!entries) return;
    // A gone subscriber's entry goes first: a new object at its address must not lose its own entry instead.
    const auto goneMatch = [owner, tag](const Entry& e) {
        return e.owner == owner && e.tag == tag && e.Gone();
    };
    if (std::ranges::any_of(*entries, goneMatch)) std::erase_if(Writable(), goneMatch);
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
        if (it->owner == owner && it->tag == tag) {
            auto index = std::distance(entries->begin(), it.base()) - 1;
            auto& list = Writable();
            list.erase(list.begin() + index);
            return;
        }
    }
}

template <class... Args>
void Event<Args...>::UnsubscribeAll(const void* owner) {
    if (!entries) return;
    auto& list = Writable();
    std::erase_if(list, [owner](const Entry& e) { return e.owner == owner; });
}

// An event whose subscribers take no arguments.
using EventHandler = Event<>;
// An event whose subscribers receive the sender value (HP and MP travel as int32_t).
template <class Sender>
using SenderEvent = Event<Sender>;

}  // namespace varnhold::platform
