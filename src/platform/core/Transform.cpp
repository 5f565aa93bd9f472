/*
 * Works out where an object stands from its local pose and its chain of parents, and keeps the
 * parent and child links. Setters store local values; a real change runs through Moved or Turned
 * into DropCaches, which clears the cached world pose of this transform and its subtree, and the
 * next read computes it again. Links are raw pointers in both directions, so whatever changes one
 * side must change the other and drop the caches.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace varnhold::platform {

// Children are not deleted: they become roots and keep their local values, so their cached world
// pose has to go.
Transform::~Transform() {
    Detach();
    for (Transform* child : children) {
        child->parentTransform = nullptr;
        child->DropCaches();
    }
}

Vector3 Transform::ComputePosition() const {
    if (!parentTransform) {
        worldPos = localPos;
    } else {
        // Cached up the chain first, so that a change above always finds this cache to drop.
        parentTransform->position();
        worldPos = parentTransform->TransformPoint(localPos);
    }
    worldPosCached = true;
    return worldPos;
}

Quaternion Transform::ComputeRotation() const {
    // Calling the parent's rotation() fills its cache before this one is marked, which DropCaches
    // relies on.
    worldRot = parentTransform ? parentTransform->rotation() * localRot : localRot;
    worldRotCached = true;
    return worldRot;
}

void Transform::Moved() {
    // Counted even when nothing is cached here, since DropCaches may return before it counts
    // anything.
    if (parentTransform) ++parentTransform->childMoves;
    DropCaches();
}

void Transform::Turned() { DropCaches(); }

void Transform::DropCaches() {
    // Whoever read a child's position since the last drop has also filled this cache, so an early
    // return hides no change from such a reader.
    if (!worldPosCached && !worldRotCached) return;
    worldPosCached = false;
    worldRotCached = false;
    ++childMoves;
    for (Transform* child : children) child->DropCaches();
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

void Transform::SetPosition(Vector3 world) {
    if (Assign(localPos, parentTransform ? parentTransform->InverseTransformPoint(world) : world)) Moved();
}

void Transform::SetRotation(Quaternion world) {
    if (Assign(localRot, parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world))
        Turned();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotationWorld) {
    SetPosition(world);
    SetRotation(rotationWorld);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localRot * Vector3::Scale(localScl, local) + localPos;
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse: offset, rotation, scale. With no rotation, offset 1 and
    // scale 2, x = 5 gives (5 - 1) / 2 = 2. An axis scaled to 0 yields 0 instead of a division by
    // zero.
    Vector3 unrotated = Quaternion::Inverse(localRot) * (inParent - localPos);
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScl.x), safeDiv(unrotated.y, localScl.y),
            safeDiv(unrotated.z, localScl.z)};
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation stays.
    if (direction.sqrMagnitude() == 0) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRot * Quaternion::Euler(eulerDegrees)); }

void Transform::Detach() {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    ++parentTransform->childMoves;
    parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before Detach, while the old parent still counts.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    Detach();
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    // The caches filled by the reads above belong to the old parent, and the new one may hold
    // none.
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        // World scale 6 under a parent scale of 2 becomes local 3.
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    gameObject().HierarchyChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children)
        if (child->gameObject().name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: moving A to 2 in A, B, C leaves B, C, and inserting at 2 gives B,
    // C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform) SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace varnhold::platform
