#pragma once
// A component with the frame lifecycle (awake, enable, start, updates, disable, destroy) and routines.
#include <concepts>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace varnhold::platform {

class Behaviour;

namespace behaviour_detail {
// True when T keeps the empty callback of Behaviour. An override the check cannot see (not public) counts
// as written, so the engine calls it; only callbacks known to be empty are skipped.
template <class T>
concept KeepsUpdate = std::same_as<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept KeepsFixedUpdate = std::same_as<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
template <class T>
concept KeepsLateUpdate = std::same_as<decltype(&T::LateUpdate), void (Behaviour::*)()>;
}  // namespace behaviour_detail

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

    // What the engine's frame passes read for each behaviour, kept beside the list of behaviours.
    enum Flag : uint8_t { kLive = 1, kStarted = 2, kUpdate = 4, kFixedUpdate = 8, kLateUpdate = 16 };
    // The per-frame callbacks that T writes: the others are empty and the frame passes skip them.
    template <class T>
    static constexpr uint8_t CallbacksOf() {
        uint8_t written = 0;
        if constexpr (!behaviour_detail::KeepsUpdate<T>) written |= kUpdate;
        if constexpr (!behaviour_detail::KeepsFixedUpdate<T>) written |= kFixedUpdate;
        if constexpr (!behaviour_detail::KeepsLateUpdate<T>) written |= kLateUpdate;
        return written;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    void SetLive(bool value);
    uint8_t Flags() const {
        return static_cast<uint8_t>((live ? kLive : 0) | (started ? kStarted : 0) | callbacks);
    }

    // Brings the lifecycle in line with "active and enabled": awake once, then enable or disable.
    void RefreshLifecycle();
    void RunStartOnce();

    bool enabledFlag = true;
    bool awoken = false;
    bool live = false;  // OnEnable called, OnDisable not yet
    bool started = false;
    uint8_t callbacks = kUpdate | kFixedUpdate | kLateUpdate;
    // Its place in the engine's list of behaviours; none before it is attached and after it is forgotten.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t slot = kNoSlot;
    // Routines it owns that have not ended: stopping all of them is free when there are none.
    int runningRoutines = 0;
};

}  // namespace varnhold::platform
