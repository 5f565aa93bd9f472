/*
 * Keeps one record per started routine and drives it in a cycle: the routine runs until it waits,
 * the wait is stored in its record, and a later pass resumes it once that wait is over. Starting a
 * routine runs its first stretch before the handle is returned. `due` sums up the stored waits, so
 * a pass that can find nothing returns without a walk. Routine code may itself start and stop
 * routines, so `passDepth` holds back the removal of ended records while a walk or a resumed
 * routine is on the stack.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Awaitables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace varnhold::platform {

namespace {
// Frame durations such as 1/60 or 0.1 do not sum exactly; a wait due within this slack is due.
constexpr double kClockSlack = 1e-7;

bool FrameWaitOver(const RoutineRecord& r, int64_t frame, double game, double real) {
    // Even a wait of zero seconds begun in frame 10 is first due in frame 11, so a loop around it
    // resumes at most once a frame.
    if (r.setAtFrame >= frame) return false;
    switch (r.wait) {
        case WaitKind::Seconds:
            return game + kClockSlack >= r.until;
        case WaitKind::SecondsRealtime:
            return real + kClockSlack >= r.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return r.predicate(r.predicateState);
        default:
            return false;
    }
}
}  // namespace

namespace routine_detail {
void BeginWait(RoutineRecord& record, WaitKind kind, double seconds) {
    record.scheduler->BeginWait(record, kind, seconds);
}
}  // namespace routine_detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : records)
        if (record->root) record->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner, ObjectId ownerId) {
    // The empty handle has id 0, which Find never matches.
    if (!routine) return {};
    std::unique_ptr<RoutineRecord> record;
    if (spare.empty()) {
        record = std::make_unique<RoutineRecord>();
    } else {
        record = std::move(spare.back());
        spare.pop_back();
        *record = RoutineRecord{};
    }
    // Ids are not reused even when the record is, so an old handle cannot name the routine that
    // took over a spare record.
    record->id = nextId++;
    record->scheduler = this;
    record->owner = owner;
    record->ownerId = ownerId;
    record->root = routine.Release();
    record->root.promise().record = record.get();
    record->leaf = record->root;
    if (owner != nullptr) ++owner->runningRoutines;
    RoutineRecord& started = *record;
    // Comes before Resume because the routine may start others at once, and those get higher ids.
    // Stored afterwards, routine 5 would land behind routine 6 and break the binary search in
    // Find.
    records.push_back(std::move(record));
    Resume(started);
    // Valid even if the routine has already ended: its record has at most moved to `spare`, id
    // included.
    RoutineHandle handle{started.id};
    return handle;
}

void RoutineScheduler::BeginWait(RoutineRecord& record, WaitKind kind, double seconds) const {
    record.wait = kind;
    record.setAtFrame = time.frameCount();
    record.setAtFixedStep = time.fixedStepCount();
    // A wait of 2 seconds begun at game time 10.0 stores 12.0.
    if (kind == WaitKind::Seconds) record.until = time.GameSeconds() + seconds;
    if (kind == WaitKind::SecondsRealtime) record.until = time.RealSeconds() + seconds;
    NoteWait(record);
}

RoutineScheduler::Due RoutineScheduler::Nothing() {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    return {kNever, kNever, false, false, false};
}

// Only lowers a deadline or raises a flag. The wait of a killed routine stays noted, which costs
// at most a walk that finds nothing.
void RoutineScheduler::NoteWait(const RoutineRecord& record) const {
    switch (record.wait) {
        case WaitKind::Seconds:
            due.gameSeconds = std::min(due.gameSeconds, record.until);
            break;
        case WaitKind::SecondsRealtime:
            due.realSeconds = std::min(due.realSeconds, record.until);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Until:
            due.everyFrame = true;
            break;
        case WaitKind::EndOfFrame:
            due.endOfFrame = true;
            break;
        case WaitKind::FixedUpdate:
            due.fixedStep = true;
            break;
        case WaitKind::None:
            break;
    }
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    // Cleared before resuming, since the resumed code stores its next wait here through BeginWait.
    record.wait = WaitKind::None;
    record.running = true;
    ++passDepth;
    record.leaf.resume();
    --passDepth;
    // Kill only sets `stopRequested` while this is true, so it must be cleared first.
    record.running = false;
    if (record.finished || record.stopRequested) Kill(record);
}

void RoutineScheduler::Kill(RoutineRecord& record) {
    if (record.running) {
        record.stopRequested = true;  // the frame is destroyed once it has suspended
        return;
    }
    // Guards the owner's count against a second decrement. The owner must still exist here.
    if (record.root) {
        record.root.destroy();
        if (record.owner != nullptr) --record.owner->runningRoutines;
    }
    record.root = {};
    record.leaf = {};
    record.finished = true;
    needsCompact = true;
    if (passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    needsCompact = false;
    // Stable, so the survivors stay sorted by id. A finished record that still has its root waits
    // for Kill to destroy the frame.
    auto dead = std::stable_partition(records.begin(), records.end(),
                                      [](const auto& r) { return !(r->finished && !r->root); });
    for (auto it = dead; it != records.end(); ++it) spare.push_back(std::move(*it));
    records.erase(dead, records.end());
}

// Records stay in the order they were started, which is the order of their ids.
RoutineRecord* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    const auto it = std::lower_bound(records.begin(), records.end(), handle.id,
                                     [](const auto& record, uint64_t id) { return record->id < id; });
    if (it == records.end() || (*it)->id != handle.id || (*it)->finished) return nullptr;
    return it->get();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineRecord* record = Find(handle)) Kill(*record);
}

template <class Match>
void RoutineScheduler::KillWhere(Match match) {
    ++passDepth;  // compacting mid-loop would skip the record after each one killed
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i]->finished && match(*records[i])) Kill(*records[i]);
    if (--passDepth == 0 && needsCompact) Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    // Null selects the engine's own routines, which no count covers, so they are always searched
    // for.
    if (owner != nullptr && owner->runningRoutines == 0) return;
    KillWhere([owner](const RoutineRecord& r) { return r.owner == owner; });
}

void RoutineScheduler::StopAll() {
    KillWhere([](const RoutineRecord&) { return true; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->finished; }));
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    ++passDepth;
    const size_t count = records.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *records[i];
        // A running routine is not suspended and must not be resumed again.
        if (!record.finished && !record.running && ready(record)) Resume(record);
    }
    --passDepth;
    if (passDepth == 0 && needsCompact) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    const int64_t frame = time.frameCount();
    const double game = time.GameSeconds();
    const double real = time.RealSeconds();
    // With the earliest deadline at 12.0 and the clock at 11.9, nothing can be due.
    if (!due.everyFrame && game + kClockSlack < due.gameSeconds && real + kClockSlack < due.realSeconds)
        return;
    // Reset before the walk, which notes the waits it leaves; resetting afterwards would lose
    // those and the ones begun meanwhile.
    due.everyFrame = false;
    due.gameSeconds = due.realSeconds = std::numeric_limits<double>::infinity();
    ResumeWhere([&](const RoutineRecord& r) {
        const bool ready = FrameWaitOver(r, frame, game, real);
        if (!ready) NoteWait(r);
        return ready;
    });
}

void RoutineScheduler::ResumeFixedWaits() {
    if (!due.fixedStep) return;
    due.fixedStep = false;
    const int64_t step = time.fixedStepCount();
    ResumeWhere([&](const RoutineRecord& r) {
        if (r.wait != WaitKind::FixedUpdate) return false;
        // A wait begun at step count 7 ends in a pass that reads 8 or more.
        if (r.setAtFixedStep < step) return true;
        due.fixedStep = true;
        return false;
    });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    if (!due.endOfFrame) return;
    due.endOfFrame = false;
    // Needs no frame check: a routine that waits for the end of frame again has already been
    // passed by this walk.
    ResumeWhere([](const RoutineRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

}  // namespace varnhold::platform
