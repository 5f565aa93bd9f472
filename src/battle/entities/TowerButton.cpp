#include "battle/entities/TowerButton.h"

#include "battle/entities/PoolingTowers.h"

namespace varnhold {

void TowerButton::OnPointerDown(const platform::PointerEventData&) {
    if (!enableButton || poolingTowers == nullptr) return;
    poolingTowers->StartDrag(gameObject());
}

void TowerButton::OnPointerUp(const platform::PointerEventData&) {
    // Only the release of the tower being dragged ends the drag.
    if (!enableButton || poolingTowers == nullptr) return;
    if (poolingTowers->dragingGameObject.Get() != &gameObject()) return;
    poolingTowers->StopDrag();
}

}  // namespace varnhold
