#pragma once
// One state of a unit's or tower's state machine; the owner switches between single instances of these.

namespace varnhold {

class IState {
public:
    virtual ~IState() = default;
    // The owner switched to this state.
    virtual void Enter() = 0;
    // The owner leaves this state.
    virtual void Exit() = 0;
    // Called on each of the owner's updates while current: per fixed step for units, per frame for towers.
    virtual void Update() = 0;
};

}  // namespace varnhold
