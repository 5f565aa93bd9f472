#pragma once
// Tweens of a transform's position, scale and rotation, tied to its object.
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace varnhold::platform {

// Every tween made here is tagged with the transform's GameObject, so `tweens.Kill(&object)` stops all tweens
// of that object (also those of its widgets), and dies by itself once the object is destroyed.
class TransformTweens {
public:
    static Tween DOLocalMove(TweenManager& tweens, Transform& transform, Vector3 end, float duration);
    static Tween DOLocalMoveX(TweenManager& tweens, Transform& transform, float x, float duration);
    static Tween DOLocalMoveY(TweenManager& tweens, Transform& transform, float y, float duration);
    static Tween DOMove(TweenManager& tweens, Transform& transform, Vector3 end, float duration);
    static Tween DOScale(TweenManager& tweens, Transform& transform, Vector3 end, float duration);
    static Tween DOScale(TweenManager& tweens, Transform& transform, float end, float duration);
    // Euler angles in degrees, each interpolated from the current angle, so turns beyond 360 degrees play
    // out.
    static Tween DOLocalRotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration);
    static Tween DORotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration);
    // Jumps in local space; `up` is the local up of the jump (a widget's +y by default).
    static Tween DOLocalJump(TweenManager& tweens, Transform& transform, Vector3 end, float jumpPower,
                             int numJumps, float duration, Vector3 up = Vector3::up());

    // The key under which the tweens of this object are kept.
    static const void* KeyOf(const Component& component) { return &component.gameObject(); }
};

}  // namespace varnhold::platform
