#pragma once
// A scene reference to a component by one of its interfaces: empty once the component is gone, like Ref.
#include <cstddef>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace varnhold::platform {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // A target that is not a scene object cannot be followed, so it is taken as absent.
    InterfaceRef(I* target) : object(dynamic_cast<Object*>(target)), target(target) {}

    I* Get() const { return object ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

private:
    Ref<Object> object;
    I* target = nullptr;
};

}  // namespace varnhold::platform
