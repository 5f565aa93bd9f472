#pragma once
// Slots of one engine's live objects; a handle is a slot index plus the generation it was issued with.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnhold::platform {

class Object;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class ObjectTable {
public:
    ObjectId Allocate(Object* object);
    void Release(ObjectId id);
    bool Alive(ObjectId id) const {
        return id.generation != 0 && id.index < slots.size() && slots[id.index].generation == id.generation;
    }
    Object* Find(ObjectId id) const { return Alive(id) ? slots[id.index].object : nullptr; }
    size_t LiveCount() const { return slots.size() - freeSlots.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

}  // namespace varnhold::platform
