/*
 * Works out whether an object is effectively active by walking up its parents, and passes changes
 * of that state down to the behaviours below. SetActive compares the state before and after the
 * flag flips, so the subtree is refreshed only on a real change.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace varnhold::platform {

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transformComponent; t; t = t->parent())
        if (!t->gameObject().active) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    // Read before the flag flips: under an inactive parent both readings are false and nothing is
    // refreshed.
    bool was = activeInHierarchy();
    active = value;
    HierarchyChanged(was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    // A remembered null for this type would otherwise hide the new component.
    ForgetLookups();
    GetEngine().Register(attached);
}

void GameObject::HierarchyChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (GetEngine().Constructing()) return;  // the construction's end runs the lifecycle
    RefreshSubtree(!now);
}

void GameObject::RefreshSubtree(bool becameInactive) {
    for (size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || components[i]->destroyQueued) continue;
        if (becameInactive) behaviour->StopAllCoroutines();
        behaviour->RefreshLifecycle();
    }
    // Children that are inactive themselves did not change state.
    auto children = transformComponent->Children();
    for (Transform* child : children)
        if (child->gameObject().active) child->gameObject().RefreshSubtree(becameInactive);
}

}  // namespace varnhold::platform
