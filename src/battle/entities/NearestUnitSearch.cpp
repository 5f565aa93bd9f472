#include "battle/entities/NearestUnitSearch.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/core/Engine.h"

namespace varnhold {

namespace {

constexpr size_t kMostSnapshots = 4;
constexpr size_t kNone = std::numeric_limits<size_t>::max();

// The best candidate so far. A later one replaces it only when strictly nearer; its root is taken only when
// its square is smaller, since roots of smaller squares are never larger, and equal roots keep the earlier.
struct Best {
    size_t index = kNone;
    float distance = 0.0f;
    float squared = 0.0f;

    void Offer(size_t candidate, platform::Vector3 from, platform::Vector3 at) {
        const float square = (from - at).sqrMagnitude();
        if (index != kNone && !(square < squared)) return;
        const float root = std::sqrt(square);
        if (index != kNone && !(root < distance)) return;
        index = candidate;
        distance = root;
        squared = square;
    }
};

}  // namespace

std::shared_ptr<NearestUnitSearch> NearestUnitSearch::Of(platform::Engine& engine) {
    if (NearestUnitSearch* found = engine.GetInstance<NearestUnitSearch>()) return found->shared_from_this();
    std::shared_ptr<NearestUnitSearch> made(new NearestUnitSearch(engine));
    engine.SetInstance<NearestUnitSearch>(made.get());
    return made;
}

NearestUnitSearch::~NearestUnitSearch() {
    if (engine.GetInstance<NearestUnitSearch>() == this) engine.SetInstance<NearestUnitSearch>(nullptr);
}

platform::Ref<platform::GameObject> NearestUnitSearch::Nearest(const ObjectList& list,
                                                               platform::Vector3 from) {
    Snapshot& snapshot = SnapshotOf(list);
    if (!snapshot.kept) return Scan(list, from);
    Best best;
    for (size_t i = 0; i < snapshot.positions.size(); ++i)
        if (snapshot.alive[i]) best.Offer(i, from, snapshot.positions[i]);
    return best.index == kNone ? platform::Ref<platform::GameObject>() : list[best.index];
}

platform::Ref<platform::GameObject> NearestUnitSearch::Scan(const ObjectList& list, platform::Vector3 from) {
    Best best;
    for (size_t i = 0; i < list.size(); ++i)
        if (const platform::GameObject* object = list[i].Get())
            best.Offer(i, from, object->transform().position());
    return best.index == kNone ? platform::Ref<platform::GameObject>() : list[best.index];
}

NearestUnitSearch::Snapshot& NearestUnitSearch::SnapshotOf(const ObjectList& list) {
    Snapshot* snapshot = nullptr;
    for (Snapshot& kept : snapshots)
        if (kept.list == &list) snapshot = &kept;
    if (snapshot == nullptr) {
        if (snapshots.size() < kMostSnapshots) {
            snapshot = &snapshots.emplace_back();
        } else {
            snapshot = &snapshots[nextReplaced];
            nextReplaced = (nextReplaced + 1) % kMostSnapshots;
        }
        snapshot->list = &list;
    } else if (snapshot->kept && StillHolds(*snapshot, list)) {
        return *snapshot;
    }
    Take(*snapshot, list);
    return *snapshot;
}

// The same objects in the same order, none destroyed or moved: destroying, moving or re-parenting an
// object, or moving anything above it, counts as a child move of its parent.
bool NearestUnitSearch::StillHolds(const Snapshot& snapshot, const ObjectList& list) {
    static_assert(std::is_trivially_copyable_v<platform::Ref<platform::GameObject>>);
    if (snapshot.entries.size() != list.size()) return false;
    if (!list.empty() &&
        std::memcmp(list.data(), snapshot.entries.data(), list.size() * sizeof(list.front())) != 0)
        return false;
    for (const auto& [parent, moves] : snapshot.parents) {
        const platform::Transform* now = parent.Get();
        if (now == nullptr || now->childMoveCount() != moves) return false;
    }
    return true;
}

void NearestUnitSearch::Take(Snapshot& snapshot, const ObjectList& list) {
    snapshot.entries = list;
    snapshot.positions.clear();
    snapshot.alive.clear();
    snapshot.parents.clear();
    snapshot.kept = true;
    for (const auto& entry : list) {
        const platform::GameObject* object = entry.Get();
        snapshot.alive.push_back(object != nullptr);
        snapshot.positions.push_back(object != nullptr ? object->transform().position()
                                                       : platform::Vector3());
        if (object == nullptr) continue;
        platform::Transform* parent = object->transform().parent();
        if (parent == nullptr)
            snapshot.kept = false;
        else
            NoteParent(snapshot, *parent);
    }
}

void NearestUnitSearch::NoteParent(Snapshot& snapshot, platform::Transform& parent) {
    for (const auto& [known, moves] : snapshot.parents)
        if (known.Get() == &parent) return;
    snapshot.parents.emplace_back(&parent, parent.childMoveCount());
}

}  // namespace varnhold
