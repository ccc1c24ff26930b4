/*
 * Trims the plate's heroes to those unlocked by the saved completed level, and moves the second
 * hero opposite the first when two remain. `Party` states the same thresholds as a list, so the
 * two must change together.
 */
#include "ui/platform_representation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(PlatformRepresentation, vm::Component)

std::vector<HeroName> PlatformRepresentation::Party(int completedLevel) {
    if (completedLevel < 2) return {HeroName::AlieonorTheMessenger};
    if (completedLevel == 2) return {HeroName::AlieonorTheMessenger, HeroName::PiereTheBlacksmith};
    return {HeroName::AlieonorTheMessenger, HeroName::PiereTheBlacksmith,
            HeroName::LambertTheWizard};
}

void PlatformRepresentation::Awake() {
    const int completed = SavedProgress::GetInt(PrefKeys::CompletedLevel);
    if (completed >= 3) return;
    if (vm::GameObject* l = lambert.Get()) vm::Destroy(l);
    vm::GameObject* p = piere.Get();
    if (!p) return;
    if (completed < 2) {
        vm::Destroy(p);
        return;
    }
    // Two heroes stand back to back across the plate, so half a turn swaps them.
    vm::Vec3 across = p->transform().localPosition();
    if (const vm::GameObject* nora = alieonor.Get()) {
        const vm::Vec3 front = nora->transform().localPosition();
        // Mirrored through the local origin in x and z with the height kept: a first hero at (1,
        // 0, -2) puts the second at x -1 and z 2.
        across = {-front.x, across.y, -front.z};
    }
    p->transform().SetLocalPosition(across);
    p->transform().SetLocalRotation(vm::Quat(1, 0, 0, 0));
}
