#pragma once
// Creates, plays and removes one engine's tweens, sequences and delayed calls, once per frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/log/LogSink.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace varnhold::platform {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Refused calls (adding to a running sequence, ...) are reported here when set.
    void SetLog(LogSink* sink) { log = sink; }

    // Animates from the getter's value when the tween begins to `end` over `duration` seconds.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
             float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
             float duration);
    Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Moves in a straight line to `end` while hopping `numJumps` arcs of height `jumpPower` along `up`.
    Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
               float jumpPower, int numJumps, float duration, Vector3 up = Vector3::up());
    Sequence CreateSequence();
    // Calls `callback` after `delay` seconds.
    Tween DelayedCall(float delay, std::function<void()> callback);

    // Advances every playing tween; tweens created during this call begin with the next one.
    void Update(float scaledDelta, float unscaledDelta);

    // Kills every tween and sequence tagged with `target` (also inside sequences); returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Playing tweens and sequences, not counting those inside sequences.
    int TotalPlaying() const;

private:
    friend class Tween;
    friend class Sequence;

    // Keeps released slots untouched while callbacks may still run from them.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& manager) : manager(manager) { ++manager.busy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& manager;
    };

    enum class Placement { Append, Join, Insert };

    TweenRecord* Find(uint32_t id, uint32_t generation);
    const TweenRecord* Find(uint32_t id, uint32_t generation) const;
    uint32_t Create(TweenKind kind);
    Tween CreateValue(std::unique_ptr<TweenDriver> driver, float duration);
    void KillHandle(uint32_t id, uint32_t generation, bool complete);
    bool Add(uint32_t sequence, uint32_t generation, Placement placement, float at, const Tween& tween);
    bool AddCallback(uint32_t sequence, uint32_t generation, float at, bool append, std::function<void()> fn);
    void PrependInterval(uint32_t sequence, uint32_t generation, float seconds);
    bool MayAdd(uint32_t sequence, const TweenRecord& child, uint32_t childId) const;
    void InsertItem(TweenRecord& sequence, SequenceItem item);
    bool MayEdit(const TweenRecord* sequence);
    static float Span(const TweenRecord& record);

    // Playback.
    void Advance(uint32_t id, float dt);
    bool Linked(uint32_t id);
    bool Begin(uint32_t id);
    void Seek(uint32_t id, int loop, float localTime);
    void SeekSequence(uint32_t id, float position);
    void SeekChild(uint32_t id, float time, float span);
    void RewindChild(uint32_t id);
    void SeekFinal(uint32_t id);
    void Finish(uint32_t id);
    void KillRecord(uint32_t id);
    void Invoke(uint32_t id, std::function<void()> TweenRecord::*member);
    void InvokeItem(uint32_t sequence, size_t item);
    bool Alive(uint32_t id, uint32_t generation) const;
    void Flush();
    void Release(uint32_t id);
    void Report(const char* text);

    // A deque keeps records in place while callbacks create more.
    std::deque<TweenRecord> slots;
    std::vector<uint32_t> freeSlots;
    // Top-level tweens in creation order; entries of dead or adopted tweens are dropped when not busy.
    std::vector<uint32_t> active;
    std::vector<uint32_t> pendingRelease;
    std::vector<uint32_t> releasing;
    uint64_t nextSerial = 0;
    int busy = 0;
    LogSink* log = nullptr;
};

}  // namespace varnhold::platform
