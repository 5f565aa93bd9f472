#pragma once
// Position, rotation and scale of an object relative to its parent, and its ordered children.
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
    void SetLocalPosition(Vector3 value) { localPos = value; }
    void SetLocalRotation(Quaternion value) { localRot = value; }
    void SetLocalScale(Vector3 value) { localScl = value; }
    void SetLocalEulerAngles(Vector3 value) { localRot = Quaternion::Euler(value); }

    Vector3 position() const;
    Quaternion rotation() const;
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

private:
    void Detach();

    Vector3 localPos;
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

}  // namespace varnhold::platform
