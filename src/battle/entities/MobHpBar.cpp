#include "battle/entities/MobHpBar.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace varnhold {

namespace {
// The field's up axis: the bar stays upright on screen however the camera looks at it.
constexpr platform::Vector3 kFieldUp{0, 0, -1};
}  // namespace

void MobHpBar::Awake() {
    FindCamera();
    slider = gameObject().GetComponentInChildren<platform::Slider>(true);
}

void MobHpBar::FindCamera() {
    if (platform::Camera* main = platform::Camera::main(GetEngine())) {
        camera = main;
        targetCamera = &main->transform();
    }
}

bool MobHpBar::Watched() const {
    const platform::Camera* found = camera.Get();
    return found == nullptr || found->watched;  // a camera given from outside is taken as watched
}

void MobHpBar::Update() {
    if (!targetCamera) FindCamera();
    const platform::Transform* eyeAt = targetCamera.Get();
    if (eyeAt == nullptr || !Watched()) return;
    const platform::Vector3 eye = eyeAt->position();
    // A fighting unit's bar stays put: facing the same eye from the same place again changes nothing.
    if (facing.Holds(transform(), eye)) return;
    transform().LookAt(eye, kFieldUp);
    facing.Keep(transform(), eye);
}

void MobHpBar::Initialize(float maxHp, float Hp) {
    if (!slider) return;
    slider->SetMaxValue(maxHp);
    slider->SetValue(Hp);
}

void MobHpBar::Initialize(float maxHp) { Initialize(maxHp, maxHp); }

void MobHpBar::SetEnemyColor() {
    if (fill) fill->color = enemyColor;
}

void MobHpBar::ChangetHP(int32_t sender) {
    // Moves the value alone; the maximum stays as Initialize set it.
    if (slider) slider->SetValue(static_cast<float>(sender));
}

}  // namespace varnhold
