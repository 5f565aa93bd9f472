#pragma once
// The HP bar that floats above a unit: faces the main camera and follows the unit's HP changes.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/PoseMemo.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Camera;
class Image;
class Slider;
class Transform;
}  // namespace platform

class MobHpBar : public platform::Behaviour {
public:
    // Template data: the look of a bar above an opposing unit.
    platform::Color enemyColor = platform::Color::red();
    platform::Ref<platform::Image> fill;

    platform::Ref<platform::Transform> targetCamera;
    platform::Ref<platform::Slider> slider;

    void Initialize(float maxHp, float Hp);
    void Initialize(float maxHp);
    void SetEnemyColor();
    // Subscriber of a unit's OnHpChanget: the new HP travels as the sender value.
    void ChangetHP(int32_t sender);

    void Awake() override;
    void Update() override;

private:
    // The scene may add its camera after the first units; until then the bar keeps its pose.
    void FindCamera();
    // Which way a bar faces shows only in a picture: while no window draws the camera, it is left as is.
    bool Watched() const;

    platform::Ref<platform::Camera> camera;
    platform::PoseMemo facing;
};

}  // namespace varnhold
