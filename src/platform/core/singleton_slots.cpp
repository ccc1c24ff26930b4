/*
 * Hands out process-wide slot numbers and keeps one component pointer per slot in each engine;
 * reads use the current engine, while claim and release use the engine named in the instance's
 * handle.
 */
#include "platform/core/singleton_slots.h"

#include <atomic>

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace vm {

size_t SingletonSlots::NextSlot() {
    // Atomic because different singleton types may ask for their first slot on different threads.
    static std::atomic<size_t> next{0};
    return next++;
}

void SingletonSlots::Set(size_t slot, Component& instance) {
    // Claiming slot 4 in an empty table makes five entries, the other four null.
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = &instance;
}

void SingletonSlots::Clear(size_t slot, const Component& instance) {
    if (Get(slot) == &instance) slots_[slot] = nullptr;
}

Component* CurrentSingleton(size_t slot) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->singletons().Get(slot) : nullptr;
}

void ClaimSingleton(size_t slot, Component& instance) {
    Engine* owner = Engine::FindById(instance.handle().engine);
    VM_ASSERT(owner, "a singleton is claimed by a live component, from its Awake");
    owner->singletons().Set(slot, instance);
}

void ReleaseSingleton(size_t slot, const Component& instance) {
    if (Engine* owner = Engine::FindById(instance.handle().engine))
        owner->singletons().Clear(slot, instance);
}

}  // namespace vm
