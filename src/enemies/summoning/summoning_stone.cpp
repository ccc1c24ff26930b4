/*
 * Creates a creature at the portal's position on request and switches off the portal's particle
 * effect when told to. Summon does not look at isBlocked: its callers must ask IsBlocked first, as
 * the commander and the wave do.
 */
#include "enemies/summoning/summoning_stone.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

VM_REGISTER_COMPONENT(SummoningStone, vm::Component)

void SummoningStone::Reflect(vm::FieldList<SummoningStone>& f) {
    f.Add("creaturePrefab", &SummoningStone::creaturePrefab);
    f.Add("isBlocked", &SummoningStone::isBlocked);
}

void SummoningStone::Start() {
    // A missing template is reported here, once, so Summon can return null without a message.
    if (creaturePrefab) return;
    vm::Log::Content(
        transform().Path(), "SummoningStone/creaturePrefab",
        "expected the template of the creature the portal summons; it summons nothing");
}

vm::GameObject* SummoningStone::Summon() {
    if (!creaturePrefab) return nullptr;
    return vm::Instantiate(creaturePrefab, transform().position(), vm::Quat{1, 0, 0, 0});
}

void SummoningStone::HidePortalEffect() {
    if (auto* swirl = GetComponentInChildren<vm::ParticleSystem>())
        swirl->gameObject().SetActive(false);
}
