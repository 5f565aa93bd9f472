/*
 * Builds tweens out of getter and setter lambdas over a transform and hands them to the manager.
 * The getter is read when the tween begins, not when it is made, so a delayed or chained tween
 * starts from wherever the transform is by then. The lambdas hold a Ref, not a plain reference,
 * and test it at every call, because the object can be destroyed while the tween is still stored.
 * Bind then adds the tag and the link that end the tween with the object.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Ref.h"

namespace varnhold::platform {
namespace {

// Ties a tween to the transform's object: tagged with it, and killed once it is gone.
Tween Bind(Tween tween, Transform& transform) {
    Ref<Transform> ref(&transform);
    // The manager asks the link before it steps the tween and kills it on false, so onKill still
    // runs while onComplete does not.
    return tween.SetTarget(TransformTweens::KeyOf(transform)).SetLink([ref] {
        return static_cast<bool>(ref);
    });
}

}  // namespace

Tween TransformTweens::DOLocalMove(TweenManager& tweens, Transform& transform, Vector3 end, float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->localPosition() : Vector3(); },
                          [ref](Vector3 v) {
                              if (ref) ref->SetLocalPosition(v);
                          },
                          end, duration),
                transform);
}

Tween TransformTweens::DOLocalMoveX(TweenManager& tweens, Transform& transform, float x, float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->localPosition().x : 0.0f; },
                          [ref](float v) {
                              if (!ref) return;
                              // Reads the whole position again at every step and replaces x, so a
                              // DOLocalMoveY or other code can move y and z meanwhile. With v at 5
                              // and a position of (2, 7, 0) the write is (5, 7, 0).
                              Vector3 p = ref->localPosition();
                              ref->SetLocalPosition(Vector3(v, p.y, p.z));
                          },
                          x, duration),
                transform);
}

Tween TransformTweens::DOLocalMoveY(TweenManager& tweens, Transform& transform, float y, float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->localPosition().y : 0.0f; },
                          [ref](float v) {
                              if (!ref) return;
                              Vector3 p = ref->localPosition();
                              ref->SetLocalPosition(Vector3(p.x, v, p.z));
                          },
                          y, duration),
                transform);
}

Tween TransformTweens::DOMove(TweenManager& tweens, Transform& transform, Vector3 end, float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->position() : Vector3(); },
                          [ref](Vector3 v) {
                              if (ref) ref->SetPosition(v);
                          },
                          end, duration),
                transform);
}

Tween TransformTweens::DOScale(TweenManager& tweens, Transform& transform, Vector3 end, float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->localScale() : Vector3::one(); },
                          [ref](Vector3 v) {
                              if (ref) ref->SetLocalScale(v);
                          },
                          end, duration),
                transform);
}

Tween TransformTweens::DOScale(TweenManager& tweens, Transform& transform, float end, float duration) {
    // The vector version gives the axes a common end, so 2 becomes (2, 2, 2), while each axis
    // keeps its own start.
    return DOScale(tweens, transform, Vector3(end, end, end), duration);
}

// Vector3 lambdas choose the Vector3 overload of To. The Quaternion one would treat 0 and 360
// degrees as the same rotation and show no turn.
Tween TransformTweens::DOLocalRotate(TweenManager& tweens, Transform& transform, Vector3 endEuler,
                                     float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->localEulerAngles() : Vector3(); },
                          [ref](Vector3 v) {
                              if (ref) ref->SetLocalEulerAngles(v);
                          },
                          endEuler, duration),
                transform);
}

// World angles are both read and written; mixing in a local one would make the tween start with a
// jump under a rotated parent.
Tween TransformTweens::DORotate(TweenManager& tweens, Transform& transform, Vector3 endEuler,
                                float duration) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.To([ref] { return ref ? ref->eulerAngles() : Vector3(); },
                          [ref](Vector3 v) {
                              if (ref) ref->SetEulerAngles(v);
                          },
                          endEuler, duration),
                transform);
}

Tween TransformTweens::DOLocalJump(TweenManager& tweens, Transform& transform, Vector3 end, float jumpPower,
                                   int numJumps, float duration, Vector3 up) {
    Ref<Transform> ref(&transform);
    return Bind(tweens.Jump([ref] { return ref ? ref->localPosition() : Vector3(); },
                            [ref](Vector3 v) {
                                if (ref) ref->SetLocalPosition(v);
                            },
                            end, jumpPower, numJumps, duration, up),
                transform);
}

}  // namespace varnhold::platform
