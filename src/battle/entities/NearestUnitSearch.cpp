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
// Shorter lists are scanned whole: a grid would not pay for itself.
constexpr size_t kGridFrom = 24;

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

    // The same choice as offering in list order, for candidates offered in any order: the least distance,
    // and of equal distances the earliest in the list. Distinct squares may share a root, so roots decide.
    void OfferAnyOrder(size_t candidate, platform::Vector3 from, platform::Vector3 at) {
        const float square = (from - at).sqrMagnitude();
        const float root = std::sqrt(square);
        if (index != kNone && (root > distance || (root == distance && candidate > index))) return;
        index = candidate;
        distance = root;
        squared = square;
    }
};

bool IsFinite(platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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
    const size_t found =
        snapshot.grid.empty() || !IsFinite(from) ? SearchKept(snapshot, from) : SearchGrid(snapshot, from);
    return found == kNone ? platform::Ref<platform::GameObject>() : list[found];
}

size_t NearestUnitSearch::SearchKept(const Snapshot& snapshot, platform::Vector3 from) {
    Best best;
    for (size_t i = 0; i < snapshot.positions.size(); ++i)
        if (snapshot.alive[i]) best.Offer(i, from, snapshot.positions[i]);
    return best.index;
}

// Ring by ring outwards from the cell of `from`, until no unit outside the rings can be as near as the best.
size_t NearestUnitSearch::SearchGrid(const Snapshot& snapshot, platform::Vector3 from) {
    const platform::Vector2 at(from.x, from.y);
    Best best;
    const auto offer = [&](uint32_t i) { best.OfferAnyOrder(i, from, snapshot.positions[i]); };
    for (int ring = 0;; ++ring) {
        snapshot.grid.ForEachInRing(at, ring, offer);
        // Distances in space are never shorter than in the plane.
        const float beyond = snapshot.grid.BeyondRing(at, ring);
        if (beyond == platform::PointGrid::kNoBound) break;
        if (best.index != kNone && best.distance < beyond) break;
    }
    return best.index;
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
    BuildGrid(snapshot);
}

// Only over finite positions: a unit lost to infinity is best left to the plain scan.
void NearestUnitSearch::BuildGrid(Snapshot& snapshot) {
    snapshot.grid.Clear();
    if (!snapshot.kept || snapshot.positions.size() < kGridFrom) return;
    for (size_t i = 0; i < snapshot.positions.size(); ++i) {
        if (!snapshot.alive[i]) continue;
        const platform::Vector3 at = snapshot.positions[i];
        if (!IsFinite(at)) return snapshot.grid.Clear();
        snapshot.grid.Add({at.x, at.y}, static_cast<uint32_t>(i));
    }
    snapshot.grid.Build(6.0f);
}

void NearestUnitSearch::NoteParent(Snapshot& snapshot, platform::Transform& parent) {
    for (const auto& [known, moves] : snapshot.parents)
        if (known.Get() == &parent) return;
    snapshot.parents.emplace_back(&parent, parent.childMoveCount());
}

}  // namespace varnhold
