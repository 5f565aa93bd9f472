/*
 * Sets a slider's range and value from a unit's HP and turns the bar towards the main camera on
 * each update, looking the camera up again while it has none.
 */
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
    if (platform::Camera* main = platform::Camera::main(GetEngine())) targetCamera = &main->transform();
}

void MobHpBar::Update() {
    if (!targetCamera) FindCamera();
    // LookAt takes the camera's position, not its direction, so bars at different spots turn by
    // different angles.
    if (targetCamera) transform().LookAt(targetCamera->position(), kFieldUp);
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
