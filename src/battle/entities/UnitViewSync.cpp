/*
 * Carries a unit's pose and animation values between owner and mirror. Awake hands Write and Read
 * to the network view, which calls them with a stream. The stream has no field names, so both
 * methods must keep the same order: position, rotation as x, y, z, w, then the bools and the
 * floats.
 */
#include "battle/entities/UnitViewSync.h"

#include "platform/anim/AnimatorBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/room/NetworkView.h"
#include "platform/room/ViewStream.h"

namespace varnhold {

namespace {

bool ReadRotation(platform::ViewStream& stream, platform::Quaternion& rotation) {
    return stream.Read(rotation.x) && stream.Read(rotation.y) && stream.Read(rotation.z) &&
           stream.Read(rotation.w);
}

}  // namespace

void UnitViewSync::Awake() {
    auto* netView = GetComponent<platform::NetworkView>();
    if (netView == nullptr) return;
    netView->View().SetStreamHandlers([this](platform::ViewStream& stream) { Write(stream); },
                                      [this](platform::ViewStream& stream) { Read(stream); });
}

void UnitViewSync::Write(platform::ViewStream& stream) const {
    stream.Write(transform().position());
    const platform::Quaternion rotation = transform().rotation();
    for (float part : {rotation.x, rotation.y, rotation.z, rotation.w}) stream.Write(part);
    const auto* anim = GetComponent<platform::AnimatorBehaviour>();
    // Without an animator the stream ends after the pose.
    if (anim == nullptr) return;
    for (const char* name : kSyncedBools) stream.Write(anim->animator().GetBool(name));
    for (const char* name : kSyncedFloats) stream.Write(anim->animator().GetFloat(name));
}

void UnitViewSync::Read(platform::ViewStream& stream) {
    platform::Vector3 position;
    platform::Quaternion rotation;
    // The pose is applied only when it was read whole, so a short stream cannot move the unit
    // halfway.
    if (!stream.Read(position) || !ReadRotation(stream, rotation)) return;
    transform().SetPositionAndRotation(position, rotation);
    auto* anim = GetComponent<platform::AnimatorBehaviour>();
    if (anim == nullptr) return;
    for (const char* name : kSyncedBools) {
        bool value = false;
        // Values already read stay applied; the remaining ones keep their earlier state.
        if (!stream.Read(value)) return;
        anim->animator().SetBool(name, value);
    }
    for (const char* name : kSyncedFloats) {
        float value = 0.0f;
        if (!stream.Read(value)) return;
        anim->animator().SetFloat(name, value);
    }
}

}  // namespace varnhold
