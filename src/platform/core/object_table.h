#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace vm {

/// The slot table behind Ref<T>: one per engine, stamping its engine's id on every
/// handle it issues.
class ObjectTable {
  public:
    explicit ObjectTable(uint32_t engineId) : engineId_(engineId) {}

    void Add(Object& object);
    void Remove(Object& object);
    Object* Resolve(Handle handle) const {
        if (!handle || handle.engine != engineId_ || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - freeSlots_.size(); }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    uint32_t engineId_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace vm
