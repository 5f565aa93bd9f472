#pragma once
// Position, rotation and scale of an object relative to its parent, and its ordered children.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPos; }
    Quaternion localRotation() const { return localRot; }
    Vector3 localScale() const { return localScl; }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalPosition(Vector3 value) {
        if (Assign(localPos, value)) Moved();
    }
    void SetLocalRotation(Quaternion value) {
        if (Assign(localRot, value)) Turned();
    }
    void SetLocalScale(Vector3 value) {
        if (Assign(localScl, value)) Turned();
    }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }

    Vector3 position() const { return worldPosCached ? worldPos : ComputePosition(); }
    Quaternion rotation() const { return worldRotCached ? worldRot : ComputeRotation(); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 world) { SetRotation(Quaternion::Euler(world)); }
    void SetPositionAndRotation(Vector3 world, Quaternion rotationWorld);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Turns the forward axis towards a point, keeping `up` as close to the object's up as possible.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(Vector3 eulerDegrees);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parentTransform; }
    // Keeps the world pose by default, as moving an object under a new parent should.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Counts the changes that may have moved a direct child in the world: a child's own move, a child
    // added or removed, a change of this transform's world pose. While it stands still, so does every
    // child's world position, which lets a reader keep positions it has read.
    uint64_t childMoveCount() const { return childMoves; }

private:
    // A value that differs in any bit (a zero's sign too) changes the world pose; false when it is the same.
    template <class T>
    bool Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
        field = value;
        return true;
    }
    // The local position changed: this transform moved among its parent's children.
    void Moved();
    // Rotation or scale changed: this transform stays where it is, its children move.
    void Turned();
    // Drops the cached world pose here and below. A transform holds a cached value only while its parent
    // holds one of the same kind, so a subtree already without any stops the walk.
    void DropCaches();
    Vector3 ComputePosition() const;
    Quaternion ComputeRotation() const;
    void Detach();

    Vector3 localPos;
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    // World position and rotation, computed on first read after a change: most objects move once a step
    // and are read many times (target searches, distances).
    mutable Vector3 worldPos;
    mutable Quaternion worldRot;
    mutable bool worldPosCached = false;
    mutable bool worldRotCached = false;
    uint64_t childMoves = 0;
};

}  // namespace varnhold::platform
