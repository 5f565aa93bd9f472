#pragma once
// A component with the frame lifecycle (awake, enable, start, updates, disable, destroy) and routines.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace varnhold::platform {

class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it ends with this behaviour's object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;

    // Brings the lifecycle in line with "active and enabled": awake once, then enable or disable.
    void RefreshLifecycle();
    void RunStartOnce();

    bool enabledFlag = true;
    bool awoken = false;
    bool live = false;  // OnEnable called, OnDisable not yet
    bool started = false;
};

}  // namespace varnhold::platform
