#pragma once
#include <cstddef>
#include <vector>

namespace vm {

class Component;

/// The game's singletons of one engine: one slot per singleton type. Each engine owns
/// its own, so two engines in one process never see each other's managers.
class SingletonSlots {
  public:
    /// The slot of singleton type T: the same number in every engine.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    Component* Get(size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
    void Set(size_t slot, Component& instance);
    /// Empties the slot only while it still holds `instance`: a newer one that took
    /// over stays.
    void Clear(size_t slot, const Component& instance);

  private:
    static size_t NextSlot();
    std::vector<Component*> slots_;
};

/// The current engine's singleton in `slot` (null when no engine runs).
Component* CurrentSingleton(size_t slot);
/// Puts `instance` in the slot of the engine that owns it.
void ClaimSingleton(size_t slot, Component& instance);
/// Empties the slot of the engine that owns `instance` if it still holds it.
void ReleaseSingleton(size_t slot, const Component& instance);

}  // namespace vm
