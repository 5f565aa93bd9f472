#pragma once
// Runs one engine's routines: starts them, resumes those whose wait is over, stops them with their owner.
#include <memory>
#include <vector>

#include "platform/core/RoutineRecord.h"

namespace varnhold::platform {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Behaviour* owner, ObjectId ownerId);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;

    // Resumes the routines waiting on one of these kinds whose wait is over, in start order.
    void ResumeFrameWaits();
    void ResumeFixedWaits();
    void ResumeEndOfFrameWaits();

    void BeginWait(RoutineRecord& record, WaitKind kind, double seconds) const;
    size_t Count() const;

private:
    template <class Ready>
    void ResumeWhere(Ready ready);
    template <class Match>
    void KillWhere(Match match);
    void Resume(RoutineRecord& record);
    void Kill(RoutineRecord& record);
    void Compact();
    RoutineRecord* Find(RoutineHandle handle) const;
    // Adds a record's wait to what the passes may find due.
    void NoteWait(const RoutineRecord& record) const;

    // What the passes may find due, at the earliest: a pass that can find nothing is not walked. Kept up
    // by every wait that begins and by every pass for the waits it leaves waiting.
    struct Due {
        double gameSeconds;
        double realSeconds;
        bool everyFrame;  // a wait for the next frame or on a condition
        bool endOfFrame;
        bool fixedStep;
    };
    static Due Nothing();
    mutable Due due = Nothing();

    const Time& time;
    std::vector<std::unique_ptr<RoutineRecord>> records;
    std::vector<std::unique_ptr<RoutineRecord>> spare;
    uint64_t nextId = 1;
    int passDepth = 0;
    bool needsCompact = false;
};

}  // namespace varnhold::platform
