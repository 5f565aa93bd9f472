/*
 * Gives handles their behaviour: a handle holds just the manager, a slot id and a generation, and
 * its calls look the record up again and read or write fields there. Once a slot is released its
 * generation moves on, so an old handle finds no record even if another tween now uses the slot.
 * Queries on such a handle answer false, 0 or null.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace varnhold::platform {

TweenRecord* Tween::Record() const { return manager ? manager->Find(id, generation) : nullptr; }

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, kDefaultOvershoot, kDefaultPeriod); }

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
        record->overshoot = overshoot;
        record->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // With 0 as the first argument, std::max also turns NaN into 0, not just negative delays.
    if (TweenRecord* record = Record()) record->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        // Stores -1 for endless and otherwise at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3.
        record->loops = loops < 0 ? -1 : std::max(1, loops);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* record = Record()) record->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenRecord* record = Record()) record->target = target;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) record->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    if (TweenRecord* record = Record()) record->link = std::move(alive);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Goes through the manager because callbacks may run here and the slot must not be released
    // under them.
    if (manager) manager->KillHandle(id, generation, complete);
}

void Tween::Pause() {
    if (TweenRecord* record = Record()) record->paused = true;
}

void Tween::Play() {
    if (TweenRecord* record = Record()) record->paused = false;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* record = Record();
    // Also true while the delay still runs or a sequence drives the tween.
    return record != nullptr && !record->paused;
}

float Tween::Duration() const {
    const TweenRecord* record = Record();
    return record ? record->duration : 0.0f;
}

const void* Tween::Target() const {
    const TweenRecord* record = Record();
    return record ? record->target : nullptr;
}

}  // namespace varnhold::platform
