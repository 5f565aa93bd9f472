#pragma once
// The handle of an own tower: pressing it starts a drag, releasing it drops the tower.
#include "platform/core/Behaviour.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"

namespace varnhold {

class PoolingTowers;

class TowerButton : public platform::Behaviour,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler {
public:
    PoolingTowers* poolingTowers = nullptr;
    // The tutorial holds towers still while it explains something else.
    bool enableButton = true;

    void EnableTowerDrag(bool enable) { enableButton = enable; }

    void OnPointerDown(const platform::PointerEventData& eventData) override;
    void OnPointerUp(const platform::PointerEventData& eventData) override;
};

}  // namespace varnhold
