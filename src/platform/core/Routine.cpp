/*
 * Hands control between nested routines by returning the coroutine to run next.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineRecord.h"

namespace varnhold::platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) return promise.continuation;
    // Reached without a continuation, so a nested routine's end resumes its parent and leaves the
    // shared record unfinished.
    if (promise.record != nullptr) promise.record->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.record = parent.promise().record;
    promise.continuation = parent;
    return child;
}

}  // namespace varnhold::platform
