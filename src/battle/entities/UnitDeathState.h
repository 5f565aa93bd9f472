#pragma once
// A unit whose death the other peer decided: plays its death and is removed on both peers 1.5 s later.
#include "battle/entities/IState.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

class BattleController;
class NewUnit;

class UnitDeathState : public IState {
public:
    static constexpr float kDestroyDelay = 1.5f;

    UnitDeathState(NewUnit& unit, BattleController* battleController);

    void Enter() override;
    void Exit() override {}
    void Update() override {}

private:
    platform::Routine DestroyAfterDelay();

    NewUnit& unit;
    platform::Ref<BattleController> battleController;
};

}  // namespace varnhold
