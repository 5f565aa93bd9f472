/*
 * Changes one axis of a transform's position, local position or local scale. Each function reads
 * the current vector, passes it through a VectorExtension helper and writes the whole vector back,
 * so consecutive calls for different axes build on each other.
 */
#include "util/TransformExtension.h"

#include "util/VectorExtension.h"

namespace varnhold::TransformExtension {

using platform::Transform;
namespace v = VectorExtension;

// Goes through position(), whereas the Local variants below use localPosition(); the two differ
// once a parent transform moves, turns or scales the object.
void SetPositionX(Transform& transform, float x) { transform.SetPosition(v::SetX(transform.position(), x)); }
void SetPositionY(Transform& transform, float y) { transform.SetPosition(v::SetY(transform.position(), y)); }
void SetPositionZ(Transform& transform, float z) { transform.SetPosition(v::SetZ(transform.position(), z)); }

void SetLocalPositionX(Transform& transform, float x) {
    transform.SetLocalPosition(v::SetX(transform.localPosition(), x));
}
void SetLocalPositionY(Transform& transform, float y) {
    transform.SetLocalPosition(v::SetY(transform.localPosition(), y));
}
void SetLocalPositionZ(Transform& transform, float z) {
    transform.SetLocalPosition(v::SetZ(transform.localPosition(), z));
}

// Despite the shorter name, these act on the local scale, so a parent's scale still applies on
// top.
void SetScaleX(Transform& transform, float x) { transform.SetLocalScale(v::SetX(transform.localScale(), x)); }
void SetScaleY(Transform& transform, float y) { transform.SetLocalScale(v::SetY(transform.localScale(), y)); }
void SetScaleZ(Transform& transform, float z) { transform.SetLocalScale(v::SetZ(transform.localScale(), z)); }

// The Add functions take an offset from the current value rather than a target, so repeating a
// call moves the object again, while repeating a Set call does not.
void AddPositionX(Transform& transform, float x) { transform.SetPosition(v::AddX(transform.position(), x)); }
void AddPositionY(Transform& transform, float y) { transform.SetPosition(v::AddY(transform.position(), y)); }
void AddPositionZ(Transform& transform, float z) { transform.SetPosition(v::AddZ(transform.position(), z)); }

void AddLocalPositionX(Transform& transform, float x) {
    transform.SetLocalPosition(v::AddX(transform.localPosition(), x));
}
void AddLocalPositionY(Transform& transform, float y) {
    transform.SetLocalPosition(v::AddY(transform.localPosition(), y));
}
void AddLocalPositionZ(Transform& transform, float z) {
    transform.SetLocalPosition(v::AddZ(transform.localPosition(), z));
}

}  // namespace varnhold::TransformExtension
