/*
 * Schedules the destruction of its own object, once, in Start.
 */
#include "core/destroy_prefab.h"

#include "platform/core/engine.h"

VM_REGISTER_COMPONENT(DestroyPrefab, vm::Component)

void DestroyPrefab::Start() {
    vm::Destroy(&gameObject(), lifeTime);
}
