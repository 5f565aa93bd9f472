#pragma once
// Finds the nearest unit of a battle list for every unit of one engine: the list's positions are read once
// and reused by the following searches while no listed unit has moved; over a long list a grid of them
// leaves out the far ones.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/PointGrid.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Engine;
}

class NearestUnitSearch : public std::enable_shared_from_this<NearestUnitSearch> {
public:
    using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

    // The engine's search, made when nobody holds it any more.
    static std::shared_ptr<NearestUnitSearch> Of(platform::Engine& engine);
    ~NearestUnitSearch();
    NearestUnitSearch(const NearestUnitSearch&) = delete;
    NearestUnitSearch& operator=(const NearestUnitSearch&) = delete;

    // By straight-line distance from `from`. Of equally near units the earlier one in the list wins;
    // entries already gone are skipped; empty when none is left.
    platform::Ref<platform::GameObject> Nearest(const ObjectList& list, platform::Vector3 from);

private:
    // A list's positions as last read and what they rest on: the listed objects and, for every parent of
    // one, its count of child moves. A listed object at the top of the hierarchy has no such count: such
    // a list is read afresh every time.
    struct Snapshot {
        const ObjectList* list = nullptr;
        // The list's entries as they were, compared bit for bit: the same handles in the same order.
        ObjectList entries;
        std::vector<platform::Vector3> positions;
        std::vector<uint8_t> alive;
        std::vector<std::pair<platform::Ref<platform::Transform>, uint64_t>> parents;
        // Over the live entries' x/y; empty for short lists.
        platform::PointGrid grid;
        bool kept = false;
    };

    explicit NearestUnitSearch(platform::Engine& engine) : engine(engine) {}
    Snapshot& SnapshotOf(const ObjectList& list);
    static bool StillHolds(const Snapshot& snapshot, const ObjectList& list);
    static void Take(Snapshot& snapshot, const ObjectList& list);
    static void NoteParent(Snapshot& snapshot, platform::Transform& parent);
    static platform::Ref<platform::GameObject> Scan(const ObjectList& list, platform::Vector3 from);
    static size_t SearchKept(const Snapshot& snapshot, platform::Vector3 from);
    static size_t SearchGrid(const Snapshot& snapshot, platform::Vector3 from);
    static void BuildGrid(Snapshot& snapshot);

    platform::Engine& engine;
    // One per list searched (one per side), the oldest replaced first beyond a few.
    std::vector<Snapshot> snapshots;
    size_t nextReplaced = 0;
};

}  // namespace varnhold
