#pragma once
// One started routine as the scheduler sees it: its root frame, its owner and what it waits for.
#include <cstdint>

#include "platform/core/ObjectTable.h"
#include "platform/core/Routine.h"

namespace varnhold::platform {

class Behaviour;
class RoutineScheduler;

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedUpdate, Until };

class RoutineRecord {
public:
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;  // null for routines the engine runs itself
    ObjectId ownerId;
    Routine::Handle root;

    WaitKind wait = WaitKind::None;
    double until = 0;        // seconds on the clock the wait reads
    int64_t setAtFrame = 0;  // a frame wait never ends in the frame it began
    int64_t setAtFixedStep = 0;
    bool (*predicate)(const void*) = nullptr;
    const void* predicateState = nullptr;
    std::coroutine_handle<> leaf;  // the innermost routine that is suspended

    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace varnhold::platform
