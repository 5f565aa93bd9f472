#pragma once
// The manager's bookkeeping for one tween, sequence or delayed call; user code holds handles, never these.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenDriver.h"

namespace varnhold::platform {

enum class TweenKind : uint8_t { Value, Sequence, Callback };

// Where a tween owned by a sequence stands on the sequence's timeline.
enum class ChildPhase : uint8_t { Idle, Start, Active, End };

inline constexpr uint32_t kNoTween = std::numeric_limits<uint32_t>::max();

// One entry of a sequence's timeline: a child tween or a callback at a time.
struct SequenceItem {
    float at = 0.0f;
    // The child's delay plus all its loops (an endless child counts one loop), fixed when it was added.
    float span = 0.0f;
    uint32_t child = kNoTween;
    uint32_t childGeneration = 0;
    std::function<void()> callback;
};

struct TweenRecord {
    uint32_t generation = 0;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    const void* target = nullptr;
    uint64_t serial = 0;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool relative = false;

    bool started = false;
    float delayElapsed = 0.0f;
    float loopTime = 0.0f;
    int completedLoops = 0;

    uint32_t parent = kNoTween;
    ChildPhase phase = ChildPhase::Idle;

    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    // False once what the tween animates is gone; the tween then dies at its next step.
    std::function<bool()> link;
    // Delayed calls only: what they call when their delay is over.
    std::function<void()> action;

    // Sequences only. `position` is the timeline position of the last pass; below 0 before a pass begins.
    std::vector<SequenceItem> items;
    float position = -1.0f;
    float lastAppendAt = 0.0f;
};

}  // namespace varnhold::platform
