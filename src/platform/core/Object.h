#pragma once
// Base of everything that lives in a scene and can be referred to by handle: objects and components.
#include <string>

#include "platform/core/ObjectTable.h"

namespace varnhold::platform {

class Engine;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id; }
    Engine& GetEngine() const { return *engine; }
    const ObjectTable& Table() const;

private:
    friend class Engine;
    ObjectId id;
    Engine* engine = nullptr;
};

}  // namespace varnhold::platform
