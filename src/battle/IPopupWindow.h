#pragma once
// The tower popup as the set-up wires it: the base's six tower slots, paid from the own mana pool.
#include "account/owned/PlayerBaseData.h"

namespace varnhold {

namespace platform {
class GameObject;
}
class ManaController;
class TowerFactory;

class IPopupWindow {
public:
    virtual ~IPopupWindow() = default;
    // An empty slot is null.
    virtual void Initialize(const PlayerBaseData::Towers& inventory, ManaController* manaController,
                            TowerFactory* towerFactory, platform::GameObject* spawnParticle) = 0;
};

}  // namespace varnhold
