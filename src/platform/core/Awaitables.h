#pragma once
// The waits a routine can await. Each registers itself on the routine's record and suspends.
#include <utility>

#include "platform/core/Routine.h"
#include "platform/core/RoutineRecord.h"

namespace varnhold::platform {

namespace routine_detail {
// Fills in the wait from the clocks of the record's scheduler.
void BeginWait(RoutineRecord& record, WaitKind kind, double seconds);
}  // namespace routine_detail

template <WaitKind Kind>
struct BasicWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineRecord& record = *h.promise().record;
        record.leaf = h;
        routine_detail::BeginWait(record, Kind, seconds);
    }
    void await_resume() const noexcept {}
};

// Game-time seconds: follows the time scale.
struct WaitForSeconds : BasicWait<WaitKind::Seconds> {
    explicit WaitForSeconds(double s) : BasicWait{s} {}
};
// Real seconds: ignores the time scale.
struct WaitForSecondsRealtime : BasicWait<WaitKind::SecondsRealtime> {
    explicit WaitForSecondsRealtime(double s) : BasicWait{s} {}
};
struct NextFrame : BasicWait<WaitKind::NextFrame> {};
struct WaitForEndOfFrame : BasicWait<WaitKind::EndOfFrame> {};
struct WaitForFixedUpdate : BasicWait<WaitKind::FixedUpdate> {};

// Resumes at the first frame in which the predicate holds; the predicate lives in the waiting frame.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        RoutineRecord& record = *h.promise().record;
        record.leaf = h;
        record.predicate = [](const void* state) { return (*static_cast<const Predicate*>(state))(); };
        record.predicateState = &predicate;
        routine_detail::BeginWait(record, WaitKind::Until, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace varnhold::platform
