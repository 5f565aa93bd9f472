#pragma once
// A tower held still (battle pause, drag, reconnect, battle end): no search, no attack.
#include "battle/entities/IState.h"

namespace varnhold {

class TowerPauseState : public IState {
public:
    void Enter() override {}
    void Exit() override {}
    void Update() override {}
};

}  // namespace varnhold
