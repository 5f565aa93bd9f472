/*
 * Stores tweens in reusable slots and steps them from Update. Advance waits out the delay, calls
 * Begin to capture the start value, then moves through the loops with Seek and ends in Finish. A
 * sequence passes its position down through SeekSequence and SeekChild, so its children are not
 * stepped by Update themselves. Getters, setters and callbacks are user code that can create or
 * kill tweens, so methods look slots up again and check Alive after such calls. Killed records
 * stay in their slots until the outermost BusyScope ends, when Flush releases them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/tween/JumpTweenDriver.h"
#include "platform/tween/ValueTweenDriver.h"

namespace varnhold::platform {
namespace {

// Endless counts as one loop here, which gives Span a finite length; Advance tests loops >= 0
// before it relies on this.
int LoopCount(const TweenRecord& record) { return record.loops < 0 ? 1 : std::max(1, record.loops); }

}  // namespace

TweenManager::BusyScope::~BusyScope() {
    // Scopes nest when a callback kills a tween during Update. Releasing waits for the last one,
    // so records still in use further up the stack keep their slot and generation.
    if (--manager.busy == 0) manager.Flush();
}

// --- creation

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return CreateValue(std::make_unique<ValueTweenDriver<float>>(std::move(getter), std::move(setter), end),
                       duration);
}

Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return CreateValue(std::make_unique<ValueTweenDriver<Vector2>>(std::move(getter), std::move(setter), end),
                       duration);
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return CreateValue(std::make_unique<ValueTweenDriver<Vector3>>(std::move(getter), std::move(setter), end),
                       duration);
}

Tween TweenManager::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                       Quaternion end, float duration) {
    return CreateValue(
        std::make_unique<ValueTweenDriver<Quaternion>>(std::move(getter), std::move(setter), end), duration);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return CreateValue(std::make_unique<ValueTweenDriver<Color>>(std::move(getter), std::move(setter), end),
                       duration);
}

Tween TweenManager::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                         float jumpPower, int numJumps, float duration, Vector3 up) {
    return CreateValue(
        std::make_unique<JumpTweenDriver>(std::move(getter), std::move(setter), end, jumpPower, numJumps, up),
        duration);
}

Sequence TweenManager::CreateSequence() {
    uint32_t id = Create(TweenKind::Sequence);
    slots[id].ease = Ease::Linear;
    return Sequence(this, id, slots[id].generation);
}

// Sets neither a driver nor a duration: the delay is the whole wait, and the action runs from
// Finish, or from SeekChild when a sequence holds the call.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    uint32_t id = Create(TweenKind::Callback);
    slots[id].delay = std::max(0.0f, delay);
    slots[id].action = std::move(callback);
    return Tween(this, id, slots[id].generation);
}

Tween TweenManager::CreateValue(std::unique_ptr<TweenDriver> driver, float duration) {
    uint32_t id = Create(TweenKind::Value);
    TweenRecord& record = slots[id];
    record.driver = std::move(driver);
    record.duration = std::max(0.0f, duration);
    return Tween(this, id, record.generation);
}

uint32_t TweenManager::Create(TweenKind kind) {
    uint32_t id;
    if (!freeSlots.empty()) {
        id = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    // Taken after emplace_back, since growing slots may move the records. A reused slot keeps the
    // generation Release gave it, so older handles do not match the new tween.
    TweenRecord& record = slots[id];
    record.alive = true;
    record.kind = kind;
    record.serial = nextSerial++;
    active.push_back(id);
    return id;
}

// --- lookup and removal

TweenRecord* TweenManager::Find(uint32_t id, uint32_t generation) {
    if (id >= slots.size()) return nullptr;
    TweenRecord& record = slots[id];
    // A killed tween fails on alive at once, although its slot is released later; a reused slot
    // fails on the generation.
    return record.alive && record.generation == generation ? &record : nullptr;
}

const TweenRecord* TweenManager::Find(uint32_t id, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(id, generation);
}

bool TweenManager::Alive(uint32_t id, uint32_t generation) const { return Find(id, generation) != nullptr; }

int TweenManager::Kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    BusyScope scope(*this);
    // Tweens that callbacks create while this runs are not the ones asked for.
    uint64_t limit = nextSerial;
    int killed = 0;
    for (uint32_t id = 0; id < slots.size(); ++id) {
        const TweenRecord& record = slots[id];
        if (!record.alive || record.serial >= limit || record.target != target) continue;
        ++killed;
        complete ? Finish(id) : KillRecord(id);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    BusyScope scope(*this);
    uint64_t limit = nextSerial;
    int killed = 0;
    for (uint32_t id = 0; id < slots.size(); ++id) {
        const TweenRecord& record = slots[id];
        // Children go with their sequence, so they are neither killed here by themselves nor
        // counted.
        if (!record.alive || record.serial >= limit || record.parent != kNoTween) continue;
        ++killed;
        complete ? Finish(id) : KillRecord(id);
    }
    return killed;
}

void TweenManager::KillHandle(uint32_t id, uint32_t generation, bool complete) {
    BusyScope scope(*this);
    if (!Alive(id, generation)) return;
    complete ? Finish(id) : KillRecord(id);
}

int TweenManager::TotalPlaying() const {
    int playing = 0;
    for (uint32_t id : active) {
        const TweenRecord& record = slots[id];
        if (record.alive && record.parent == kNoTween && !record.paused) ++playing;
    }
    return playing;
}

void TweenManager::KillRecord(uint32_t id) {
    if (!slots[id].alive) return;
    // Cleared before callbacks run, so a callback or a second kill that reaches this tween returns
    // early and the id is queued for release once.
    slots[id].alive = false;
    pendingRelease.push_back(id);
    // A sequence takes its tweens with it.
    for (size_t i = 0; i < slots[id].items.size(); ++i) {
        const SequenceItem& item = slots[id].items[i];
        if (item.child != kNoTween && Alive(item.child, item.childGeneration)) KillRecord(item.child);
    }
    Invoke(id, &TweenRecord::onKill);
}

void TweenManager::Flush() {
    // Releasing destroys stored functions, and what they capture may kill more tweens. The raised
    // count keeps such a kill from starting a second Flush; the loop below picks up its id
    // instead.
    ++busy;
    // Must come before the slots are freed: an old id left in the list would make a tween reusing
    // the slot advance twice in a frame. Children leave the list too, since their sequence drives
    // them.
    std::erase_if(active, [this](uint32_t id) {
        const TweenRecord& record = slots[id];
        return !record.alive || record.parent != kNoTween;
    });
    while (!pendingRelease.empty()) {
        releasing.swap(pendingRelease);
        for (uint32_t id : releasing) Release(id);
        releasing.clear();
    }
    --busy;
}

void TweenManager::Release(uint32_t id) {
    TweenRecord& record = slots[id];
    uint32_t generation = record.generation + 1;
    // The timeline's storage is kept for the next sequence in this slot.
    std::vector<SequenceItem> items = std::move(record.items);
    items.clear();
    record = TweenRecord{};
    // Assigning an empty record wiped the generation, so the raised one goes back in; without it
    // old handles could match the next tween here.
    record.generation = generation;
    record.items = std::move(items);
    freeSlots.push_back(id);
}

void TweenManager::Invoke(uint32_t id, std::function<void()> TweenRecord::*member) {
    // Moved out while it runs, so that a callback creating tweens or resetting itself stays safe.
    std::function<void()> callback = std::move(slots[id].*member);
    slots[id].*member = nullptr;
    if (!callback) return;
    uint32_t generation = slots[id].generation;
    callback();
    TweenRecord& record = slots[id];
    // Puts the callback back for later steps or loops, unless it installed a replacement for
    // itself.
    if (record.generation == generation && !(record.*member)) record.*member = std::move(callback);
}

void TweenManager::InvokeItem(uint32_t sequence, size_t item) {
    std::function<void()> callback = std::move(slots[sequence].items[item].callback);
    slots[sequence].items[item].callback = nullptr;
    if (!callback) return;
    uint32_t generation = slots[sequence].generation;
    callback();
    TweenRecord& record = slots[sequence];
    if (record.generation == generation && item < record.items.size() && !record.items[item].callback)
        record.items[item].callback = std::move(callback);
}

// --- sequences

bool TweenManager::MayEdit(const TweenRecord* sequence) {
    if (sequence == nullptr || sequence->kind != TweenKind::Sequence) return false;
    if (!sequence->started) return true;
    Report("Tween: a sequence that has begun takes no more entries");
    return false;
}

bool TweenManager::MayAdd(uint32_t sequence, const TweenRecord& child, uint32_t childId) const {
    if (childId == sequence || child.kind == TweenKind::Sequence) return false;
    return child.parent == kNoTween && !child.started;
}

float TweenManager::Span(const TweenRecord& record) {
    if (record.kind == TweenKind::Callback) return record.delay;
    // A delay of 0.5, a duration of 2 and 3 loops give 0.5 + 2 * 3 = 6.5. The delay counts once,
    // not per loop.
    return record.delay + record.duration * static_cast<float>(LoopCount(record));
}

void TweenManager::InsertItem(TweenRecord& sequence, SequenceItem item) {
    // Ordered by time; entries at the same time keep the order in which they were added.
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.at,
                               [](float time, const SequenceItem& entry) { return time < entry.at; });
    sequence.items.insert(at, std::move(item));
}

bool TweenManager::Add(uint32_t sequence, uint32_t generation, Placement placement, float at,
                       const Tween& tween) {
    TweenRecord* owner = Find(sequence, generation);
    if (!MayEdit(owner)) return false;
    TweenRecord* child = tween.manager == this ? Find(tween.id, tween.generation) : nullptr;
    if (child == nullptr) return false;
    if (!MayAdd(sequence, *child, tween.id)) {
        Report("Tween: only a tween that has not begun and is in no sequence can join a sequence");
        return false;
    }
    // On a timeline 2 long, appending a tween of span 1 starts it at 2 and makes the length 3.
    // Joining one of span 4 then also starts at 2 and stretches the length to 6, where the next
    // append begins.
    float start = placement == Placement::Append ? owner->duration
                  : placement == Placement::Join ? owner->lastAppendAt
                                                 : std::max(0.0f, at);
    if (placement == Placement::Append) owner->lastAppendAt = start;
    float span = Span(*child);
    child->parent = sequence;
    InsertItem(*owner, SequenceItem{start, span, tween.id, tween.generation, {}});
    owner->duration = std::max(owner->duration, start + span);
    return true;
}

bool TweenManager::AddCallback(uint32_t sequence, uint32_t generation, float at, bool append,
                               std::function<void()> fn) {
    TweenRecord* owner = Find(sequence, generation);
    if (!MayEdit(owner)) return false;
    float start = append ? owner->duration : std::max(0.0f, at);
    InsertItem(*owner, SequenceItem{start, 0.0f, kNoTween, 0, std::move(fn)});
    owner->duration = std::max(owner->duration, start);
    return true;
}

void TweenManager::PrependInterval(uint32_t sequence, uint32_t generation, float seconds) {
    TweenRecord* owner = Find(sequence, generation);
    if (!MayEdit(owner) || !(seconds > 0.0f)) return;
    // Shifting all entries equally keeps their order, so no sorting is needed, and lastAppendAt
    // moves along to keep Join aligned.
    for (SequenceItem& item : owner->items) item.at += seconds;
    owner->duration += seconds;
    owner->lastAppendAt += seconds;
}

// --- playback

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    BusyScope scope(*this);
    // Tweens created by callbacks land behind `count` and begin next frame.
    size_t count = active.size();
    // Walks by index because callbacks may append to active; nothing is erased meanwhile, since
    // Flush waits for this scope.
    for (size_t i = 0; i < count; ++i) {
        uint32_t id = active[i];
        const TweenRecord& record = slots[id];
        if (!record.alive || record.parent != kNoTween || record.paused) continue;
        Advance(id, record.unscaled ? unscaledDelta : scaledDelta);
    }
}

bool TweenManager::Linked(uint32_t id) {
    if (!slots[id].link) return true;
    uint32_t generation = slots[id].generation;
    bool linked = slots[id].link();
    if (!Alive(id, generation)) return false;
    if (!linked) KillRecord(id);
    return linked;
}

void TweenManager::Advance(uint32_t id, float dt) {
    uint32_t generation = slots[id].generation;
    if (!Linked(id)) return;
    // Written this way round to turn NaN into 0 as well as negative steps.
    if (!(dt > 0.0f)) dt = 0.0f;
    if (!slots[id].started) {
        TweenRecord& record = slots[id];
        record.delayElapsed += dt;
        if (record.delayElapsed < record.delay) return;
        // The time beyond the delay is played at once: with a delay of 0.5, 0.4 elapsed and a step
        // of 0.25, the tween starts 0.15 in.
        dt = record.delayElapsed - record.delay;
        if (!Begin(id)) return;
    }
    for (;;) {
        TweenRecord& record = slots[id];
        // Needed before the loop arithmetic: with no duration an endless tween would never use up
        // dt and this loop would not end.
        if (record.duration <= 0.0f) return Finish(id);
        // A long step can cross several loops. With duration 1, loopTime 0.8 and dt 0.5, 0.2 ends
        // this loop and the next pass puts 0.3 into the following one.
        float remaining = record.duration - record.loopTime;
        if (dt < remaining) {
            record.loopTime += dt;
            Seek(id, record.completedLoops, record.loopTime);
            if (Alive(id, generation)) Invoke(id, &TweenRecord::onUpdate);
            return;
        }
        dt -= remaining;
        if (record.loops >= 0 && record.completedLoops + 1 >= LoopCount(record)) return Finish(id);
        // A sequence plays out the rest of this loop, so that its callbacks and tweens end it properly.
        if (record.kind == TweenKind::Sequence) {
            Seek(id, record.completedLoops, record.duration);
            if (!Alive(id, generation)) return;
        }
        TweenRecord& next = slots[id];
        // Endless loops drop an even count now and then; the parity keeps the yoyo direction.
        next.completedLoops = next.completedLoops >= (1 << 30) ? 1 : next.completedLoops + 1;
        next.loopTime = 0.0f;
        // A forward loop starts from -1 so that callbacks at time 0 run again. A backward one
        // keeps the position at the end, so stepping down passes no callback going forward.
        bool backward = next.loopType == LoopType::Yoyo && next.completedLoops % 2 == 1;
        if (!backward) next.position = -1.0f;
    }
}

bool TweenManager::Begin(uint32_t id) {
    TweenRecord& record = slots[id];
    uint32_t generation = record.generation;
    record.started = true;
    // Entries sit at 0 or later, so -1 lets a callback at time 0 count as passed on the first
    // step.
    record.position = -1.0f;
    // The getter is user code and may do anything, even kill this tween.
    if (record.kind == TweenKind::Value && record.driver) record.driver->Capture(record.relative);
    return Alive(id, generation);
}

void TweenManager::Seek(uint32_t id, int loop, float localTime) {
    TweenRecord& record = slots[id];
    bool backward = record.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (record.kind == TweenKind::Value) {
        float u = record.duration > 0.0f ? std::min(localTime / record.duration, 1.0f) : 1.0f;
        // Going back mirrors the progress before easing: in loop 1, 0.5 of 2 seconds gives u 0.25
        // and progress 0.75.
        float progress = backward ? 1.0f - u : u;
        if (record.driver)
            record.driver->Apply(Evaluate(record.ease, progress, record.overshoot, record.period));
    } else if (record.kind == TweenKind::Sequence) {
        SeekSequence(id, backward ? record.duration - localTime : localTime);
    }
}

void TweenManager::SeekSequence(uint32_t id, float position) {
    uint32_t generation = slots[id].generation;
    // A callback runs when previous < at <= position, so moving from 0.9 to 1.1 runs one at 1.0,
    // and the next step from 1.1 does not run it again.
    float previous = slots[id].position;
    slots[id].position = position;
    size_t count = slots[id].items.size();
    // Tweens whose turn has not come go back to their start first, later ones first, so that on a property
    // shared by several tweens the earliest start value and then the current tween win.
    for (size_t i = count; i-- > 0;) {
        const SequenceItem& item = slots[id].items[i];
        if (item.child == kNoTween || position >= item.at) continue;
        if (Alive(item.child, item.childGeneration)) RewindChild(item.child);
        if (!Alive(id, generation)) return;
    }
    for (size_t i = 0; i < count; ++i) {
        const SequenceItem& item = slots[id].items[i];
        if (item.child == kNoTween) {
            // Callbacks run when the timeline passes them going forward.
            if (item.at > previous && item.at <= position) InvokeItem(id, i);
        } else if (position >= item.at && Alive(item.child, item.childGeneration)) {
            SeekChild(item.child, position - item.at, item.span);
        }
        if (!Alive(id, generation)) return;
    }
}

void TweenManager::SeekChild(uint32_t id, float time, float span) {
    uint32_t generation = slots[id].generation;
    if (!Linked(id)) return;
    float local = time - slots[id].delay;
    if (local < 0.0f) {
        RewindChild(id);
        return;
    }
    // The start is captured once; later loops of the sequence reuse it because started stays true.
    if (!slots[id].started && !Begin(id)) return;
    TweenRecord& record = slots[id];
    if (time >= span) {
        // Without this a finished child would write its end value and run onComplete on each later
        // step, overriding tweens that follow on the same property.
        if (record.phase == ChildPhase::End) return;
        record.phase = ChildPhase::End;
        SeekFinal(id);
        if (Alive(id, generation)) Invoke(id, &TweenRecord::onUpdate);
        if (Alive(id, generation)) Invoke(id, &TweenRecord::action);
        if (Alive(id, generation)) Invoke(id, &TweenRecord::onComplete);
        // The child stays alive after completing, unlike in Finish, so the sequence can rewind and
        // replay it in its next loop.
        return;
    }
    int loop = 0;
    // With duration 2 and 3 loops, a local time of 4.5 is loop 2, 0.5 in. The cap keeps a rounding
    // error near the end from producing loop 3.
    if (record.duration > 0.0f)
        loop = std::min(static_cast<int>(local / record.duration), LoopCount(record) - 1);
    record.phase = ChildPhase::Active;
    Seek(id, loop, local - static_cast<float>(loop) * record.duration);
    if (Alive(id, generation)) Invoke(id, &TweenRecord::onUpdate);
}

void TweenManager::RewindChild(uint32_t id) {
    TweenRecord& record = slots[id];
    // A child that has not begun has captured no start value to restore, and one already at its
    // start is not written again.
    if (!record.started || record.phase == ChildPhase::Start) return;
    record.phase = ChildPhase::Start;
    Seek(id, 0, 0.0f);
}

void TweenManager::SeekFinal(uint32_t id) {
    const TweenRecord& record = slots[id];
    // Endless tweens end where their first loop ends.
    int last = record.loops < 0 ? 0 : LoopCount(record) - 1;
    // With Yoyo the last loop's direction decides: 2 loops end on loop 1, which runs backward, so
    // the value finishes at its start.
    Seek(id, last, record.duration);
}

void TweenManager::Finish(uint32_t id) {
    uint32_t generation = slots[id].generation;
    // Completing early skips any remaining delay but still captures the start, which a relative
    // end needs.
    if (!slots[id].started && !Begin(id)) return;
    SeekFinal(id);
    if (Alive(id, generation)) Invoke(id, &TweenRecord::onUpdate);
    if (Alive(id, generation)) Invoke(id, &TweenRecord::action);
    if (Alive(id, generation)) Invoke(id, &TweenRecord::onComplete);
    if (Alive(id, generation)) KillRecord(id);
}

void TweenManager::Report(const char* text) {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
