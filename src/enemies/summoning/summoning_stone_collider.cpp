/*
 * Counts the column colliders inside a portal's volume and turns that count into the parent
 * stone's blocked flag and the glow's visibility. Apply sets both from the same count, so they
 * change together.
 */
#include "enemies/summoning/summoning_stone_collider.h"

#include "enemies/summoning/i_summoning_stone_blocker.h"
#include "enemies/summoning/summoning_stone.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(SummoningStoneCollider, vm::Component)

namespace {
bool IsColumn(const vm::Collider& other) {
    return other.GetComponentInParent<ISummoningStoneBlocker>() != nullptr;
}
}  // namespace

void SummoningStoneCollider::Reflect(vm::FieldList<SummoningStoneCollider>& f) {
    f.Add("glowingTube", &SummoningStoneCollider::glowingTube);
}

void SummoningStoneCollider::OnTriggerEnter(vm::Collider& other) {
    if (!IsColumn(other)) return;
    blockers_ += 1;
    Apply();
}

void SummoningStoneCollider::OnTriggerExit(vm::Collider& other) {
    // An exit with nothing counted is ignored. At -1, the next column to enter would only bring
    // the count to 0 and leave the portal open.
    if (!IsColumn(other) || blockers_ == 0) return;
    blockers_ -= 1;
    Apply();
}

void SummoningStoneCollider::Apply() {
    const bool blocked = blockers_ > 0;
    if (auto* stone = GetComponentInParent<SummoningStone>()) stone->SetBlocked(blocked);
    if (vm::GameObject* glow = glowingTube.Get()) glow->SetActive(!blocked);
}
