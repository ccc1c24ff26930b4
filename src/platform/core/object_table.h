#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace vm {

/// The slot table behind Ref<T>: one per engine.
class ObjectTable {
public:
    void Add(Object& object);
    void Remove(Object& object);
    Object* Resolve(Handle handle) const {
        if (!handle || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - freeSlots_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace vm
