#pragma once
// A projectile on a parabolic arc that homes in on its target and hits it, alone or with a splash.
#include <cstdint>

#include "battle/entities/Weapon.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace varnhold {

class Shell : public Weapon {
public:
    // Seconds from the hit until the shell's object goes away.
    static constexpr float kDestroyDelay = 5.0f;

    platform::Vector3 startPos;
    // Flight progress: 0 at the start, arrival once above 1.
    float lerp = 0.0f;
    // The target's last known position.
    platform::Vector3 targetPos;
    // False for the shots shown on a mirror: they deal neither damage nor effects.
    bool isMine = false;
    bool hit = false;
    // The flying visual and the hit visual (children of the template).
    platform::Ref<platform::GameObject> bullet;
    platform::Ref<platform::GameObject> particle;
    // Flight progress per second: a flight lasts 1 / speed seconds.
    float speed = 1.0f;
    float height = 0.0f;

    void Initialize(platform::Ref<platform::GameObject> newTarget, int dmg, bool isMine);
    void Initialize(platform::Ref<platform::GameObject> newTarget, int dmg, bool isMine, TowerEffect effect);

    void FixedUpdate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void Hit();
    void MassHit();
    // The target died during the flight: the shot is lost.
    void IfTargetDestroy();

private:
    void Arrive();
    void Fly();
    bool ConnectionLost() const;
    void ShowHit();
    platform::Routine DestroyTimer();
    void Unsubscribe();

    // The target whose OnObjectDestroy this shell listens to.
    platform::Ref<platform::GameObject> subscribedTo;
};

}  // namespace varnhold
