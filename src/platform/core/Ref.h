#pragma once
// A handle to an object or component that tests false once the object is gone (destroyed and flushed).
#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"

namespace varnhold::platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object == nullptr) return;
        const Object* base = object;
        ptr = object;
        table = &base->Table();
        id = base->Id();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return table != nullptr && table->Alive(id) ? ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // A typed view of the same object; empty when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two handles are equal when they were issued for the same object (alive or not).
    bool operator==(const Ref& other) const { return id == other.id && table == other.table; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId Id() const { return id; }

private:
    T* ptr = nullptr;
    const ObjectTable* table = nullptr;
    ObjectId id;
};

}  // namespace varnhold::platform
