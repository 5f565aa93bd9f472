#pragma once
// A part attached to a scene object; every component knows its object and that object's transform.
#include "platform/core/Object.h"

namespace varnhold::platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    bool destroyQueued = false;
};

}  // namespace varnhold::platform
