/*
 * Issues and retires object handles, moving a slot's generation on at both Add and Remove and
 * reusing the slot freed last.
 */
#include "platform/core/object_table.h"

#include <cassert>

namespace vm {

void ObjectTable::Add(Object& object) {
    assert(!object.handle_ && "object registered twice");
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    // Zero is skipped on wrap-around because it marks an empty handle. A fresh slot issues 1,
    // Remove makes it 2, the next Add issues 3.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = &object;
    object.handle_ = {index, slot.generation, engineId_};
}

void ObjectTable::Remove(Object& object) {
    const Handle h = object.handle_;
    // An object this table does not hold is left alone, so no slot is freed twice.
    if (Resolve(h) != &object) return;
    slots_[h.index].object = nullptr;
    // Bump now so every outstanding handle reads empty even before the slot is reused.
    slots_[h.index].generation =
        slots_[h.index].generation + 1 == 0 ? 1 : slots_[h.index].generation + 1;
    freeSlots_.push_back(h.index);
    object.handle_ = {};
}

}  // namespace vm
