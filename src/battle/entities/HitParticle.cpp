#include "battle/entities/HitParticle.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

void HitParticle::OnEnable() {
    if (played) return;
    played = true;
    StartCoroutine(PlayThenRemove());
}

platform::Routine HitParticle::PlayThenRemove() {
    co_await platform::WaitForSeconds(timePlay);
    auto* view = GetComponent<platform::NetworkView>();
    if (view == nullptr) {
        // Built without the room service: only this peer has it.
        GetEngine().Destroy(&gameObject());
        co_return;
    }
    // The owner removes it for both peers; the other peer's copy waits for that.
    if (view->IsMine()) GetEngine().Room().Destroy(view->View());
}

}  // namespace varnhold
