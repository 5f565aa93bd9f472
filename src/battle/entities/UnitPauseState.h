#pragma once
// A paused unit: does nothing and remembers the state to return to.
#include "battle/entities/IState.h"

namespace varnhold {

class NewUnit;

class UnitPauseState : public IState {
public:
    explicit UnitPauseState(NewUnit& unit) : unit(unit) {}

    void Enter() override {}
    void Exit() override {}
    void Update() override {}

    IState* GetPreviousState() const { return previousState; }
    void SetPreviousState(IState* state) { previousState = state; }

private:
    IState* previousState = nullptr;
    NewUnit& unit;
};

}  // namespace varnhold
