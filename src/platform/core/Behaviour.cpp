/*
 * Turns the enabled flag and the object's active state into lifecycle callbacks, and hands
 * routines to the engine's scheduler. RefreshLifecycle compares the wanted state with the present
 * one, so calling it without a change does nothing. The engine's copy of the flags is updated
 * before OnEnable, OnDisable or Start runs.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace varnhold::platform {

bool Behaviour::isActiveAndEnabled() const { return enabledFlag && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (!GetEngine().Constructing()) RefreshLifecycle();
}

void Behaviour::RefreshLifecycle() {
    if (!awoken && gameObject().activeInHierarchy()) {
        awoken = true;
        Awake();
    }
    // Worked out after Awake, which may itself have disabled this behaviour.
    bool wanted = awoken && isActiveAndEnabled();
    if (wanted && !live) {
        SetLive(true);
        OnEnable();
    } else if (!wanted && live) {
        SetLive(false);
        OnDisable();
    }
}

void Behaviour::SetLive(bool value) {
    live = value;
    GetEngine().SyncFlags(*this);
}

void Behaviour::RunStartOnce() {
    if (started || !live) return;
    // Set before the call, so that a pass entered from within Start cannot run it twice.
    started = true;
    GetEngine().SyncFlags(*this);
    Start();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        GetEngine().Log().Error("Coroutine couldn't be started because the game object '" +
                                gameObject().name + "' is inactive!");
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), this, Id());
}

void Behaviour::StopCoroutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { GetEngine().Routines().StopAllOf(this); }

}  // namespace varnhold::platform
