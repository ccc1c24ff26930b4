/*
 * Sinks a gate and destroys it at the bottom. Awake hides the effects, Unlocked shows and detaches
 * them and sets the flag that FixedUpdate waits for, and from then on each fixed step lowers the
 * gate until it is gone.
 */
#include "enemies/traps/spikes_gates.h"

#include "enemies/traps/trap_setting.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SpikesGates, vm::Component)

void SpikesGates::Reflect(vm::FieldList<SpikesGates>& f) {
    f.Add("dustAndStones", &SpikesGates::dustAndStones);
    f.Add("openningSpeed", &SpikesGates::GetOpenningSpeed, &SpikesGates::SetOpenningSpeed);
}

void SpikesGates::SetOpenningSpeed(float value) {
    openningSpeed = TrapSetting::NotNegative(value, "an opening speed");
}

void SpikesGates::Awake() {
    ShowEffects(false);
}

void SpikesGates::Unlocked() {
    if (isUnlocked) return;
    ShowEffects(true);
    // Detached with their world position kept, the effects stay in place instead of sinking with
    // the gate.
    for (const auto& effect : dustAndStones)
        if (vm::GameObject* object = effect.Get()) object->transform().SetParent(nullptr, true);
    isUnlocked = true;
}

void SpikesGates::FixedUpdate() {
    if (!isUnlocked) return;
    const vm::Vec3 here = transform().position();
    // A gate already at the bottom is not lifted back to it.
    if (here.y > kSunkHeight)
        transform().SetPosition(vm::MoveTowards(here, {here.x, kSunkHeight, here.z},
                                                openningSpeed * vm::Time::deltaTime()));
    // The height is read again after the move, so the gate goes in the same step it arrives.
    if (transform().position().y > kSunkHeight) return;
    // No longer children of the gate, the effects would outlive it unless destroyed here.
    for (const auto& effect : dustAndStones)
        if (vm::GameObject* object = effect.Get()) vm::Destroy(object);
    vm::Destroy(&gameObject());
}

void SpikesGates::ShowEffects(bool shown) {
    for (const auto& effect : dustAndStones)
        if (vm::GameObject* object = effect.Get()) object->SetActive(shown);
}
