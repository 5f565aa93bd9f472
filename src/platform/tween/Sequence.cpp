/*
 * Builds a timeline by passing calls on to the manager, which holds the entries and refuses edits
 * once the sequence has begun. A call on a default handle does nothing, and returning the handle
 * itself lets calls be chained in timeline order.
 */
#include "platform/tween/Sequence.h"

#include <utility>

#include "platform/tween/TweenManager.h"

namespace varnhold::platform {

Sequence& Sequence::Append(const Tween& tween) {
    if (manager) manager->Add(id, generation, TweenManager::Placement::Append, 0.0f, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (manager) manager->Add(id, generation, TweenManager::Placement::Join, 0.0f, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (manager) manager->Add(id, generation, TweenManager::Placement::Insert, atTime, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenRecord* record = Record();
    // Moves the end but leaves lastAppendAt, so a following Join still starts with the last
    // appended tween, not after the gap.
    if (record && manager->MayEdit(record) && seconds > 0.0f) record->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (manager) manager->PrependInterval(id, generation, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (manager) manager->AddCallback(id, generation, 0.0f, true, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (manager) manager->AddCallback(id, generation, atTime, false, std::move(callback));
    return *this;
}

}  // namespace varnhold::platform
