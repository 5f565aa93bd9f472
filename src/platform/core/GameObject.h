#pragma once
// A scene object: a name, an active flag, a transform and the components attached to it.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace varnhold::platform {

class GameObject : public Object {
public:
    std::string name;
    std::string tag;

    Transform& transform() const { return *transformComponent; }
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    int sceneIndex() const { return scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>) added.callbacks = Behaviour::CallbacksOf<T>();
        Attach(std::move(component));
        return added;
    }

    // By class or by interface; the first match in attachment order. Each answer is kept until a
    // component is added or queued for destruction: most objects are asked the same few things every frame.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(LookUp<T>().found);
    }
    // How many components are a T, kept as GetComponent's answer is.
    template <class T>
    size_t ComponentCount() const {
        return LookUp<T>().count;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroyQueued) found.push_back(match);
        return found;
    }
    // Depth first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform().Children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* own : GetComponents<T>()) out.push_back(own);
        for (Transform* child : transform().Children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform(); t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    bool IsDestroyQueued() const { return destroyQueued; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // The components changed: earlier answers of GetComponent may no longer hold.
    void ForgetLookups() { lookups.clear(); }

    template <class T>
    struct LookupKey {
        static constexpr char key = 0;  // its address names T
    };
    struct Lookup {
        const void* key;
        void* found;  // the first T, or null
        size_t count;
    };
    template <class T>
    const Lookup& LookUp() const {
        const void* key = &LookupKey<T>::key;
        for (const Lookup& seen : lookups)
            if (seen.key == key) return seen;
        T* found = nullptr;
        size_t count = 0;
        for (const auto& c : components)
            if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroyQueued) {
                if (found == nullptr) found = match;
                ++count;
            }
        return lookups.emplace_back(Lookup{key, static_cast<void*>(found), count});
    }
    // Runs the lifecycle of the subtree after its active-in-hierarchy state may have changed.
    void HierarchyChanged(bool wasActiveInHierarchy);
    void RefreshSubtree(bool becameInactive);

    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<Lookup> lookups;
    Transform* transformComponent = nullptr;
    bool active = true;
    bool destroyQueued = false;
    bool keptAcrossLoads = false;
    int scene = -1;
    size_t listIndex = 0;  // its place in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace varnhold::platform
