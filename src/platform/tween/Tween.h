#pragma once
// A handle to a tween of a TweenManager; calls on a finished or killed tween do nothing.
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenRecord.h"

namespace varnhold::platform {

class TweenManager;

// A handle must not outlive its manager (the engine owns the manager, so engine objects never do).
class Tween {
public:
    Tween() = default;

    // Settings take effect when the tween begins; set them right after creating it.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot, float period = kDefaultPeriod);
    Tween& SetDelay(float seconds);
    // -1 loops forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advances by unscaled (real) time, so it runs on while the game is slowed or paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(const void* target);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // Ties the tween to something that can go away: once `alive` answers false the tween is killed (without
    // completing) before its next step, so endless loops on destroyed objects do not run on.
    Tween& SetLink(std::function<bool()> alive);
    // Runs whenever the tween goes away: killed, or completed.
    Tween& OnKill(std::function<void()> callback);

    // `complete` first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // One loop's duration (a sequence's timeline length).
    float Duration() const;
    const void* Target() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, uint32_t id, uint32_t generation)
        : manager(manager), id(id), generation(generation) {}
    TweenRecord* Record() const;

    TweenManager* manager = nullptr;
    uint32_t id = kNoTween;
    uint32_t generation = 0;
};

}  // namespace varnhold::platform
