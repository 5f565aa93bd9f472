/*
 * Gives objects numbered slots and reuses freed ones, with a generation per slot that turns old
 * handles false.
 */
#include "platform/core/ObjectTable.h"

namespace varnhold::platform {

ObjectId ObjectTable::Allocate(Object* object) {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Skips 0, which Alive rejects. A new slot is issued 1; Release moves it to 2, and reuse
    // issues 3.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    return {index, slot.generation};
}

void ObjectTable::Release(ObjectId id) {
    if (!Alive(id)) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    ++slot.generation;  // every handle issued so far turns false
    if (slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(id.index);
}

}  // namespace varnhold::platform
