/*
 * Shows, hides and aims one pillar's bolt. The lit state is read back from the bolt object itself,
 * so there is no separate flag to keep in step, and an empty link reads as unlit.
 */
#include "mechanisms/lightning_pillar.h"

#include "platform/core/game_object.h"
#include "platform/render/lightning_bolt.h"

VM_REGISTER_COMPONENT(LightningPillar, vm::Component)

void LightningPillar::Reflect(vm::FieldList<LightningPillar>& f) {
    f.Add("color", &LightningPillar::color);
    f.Add("lightning", &LightningPillar::lightning);
}

void LightningPillar::LightningSwitcher(bool isTurnedOn) {
    if (vm::GameObject* bolt = lightning.Get()) bolt->SetActive(isTurnedOn);
}

bool LightningPillar::lit() const {
    const vm::GameObject* bolt = lightning.Get();
    return bolt && bolt->activeSelf();
}

void LightningPillar::AimLightningAt(vm::GameObject* target) {
    vm::GameObject* bolt = lightning.Get();
    auto* effect = bolt ? bolt->GetComponent<vm::LightningBolt>() : nullptr;
    // Only an open far end is filled, so a target set by the template or by an earlier call stays.
    if (effect && !effect->target) effect->target = target;
}

nlohmann::json LightningPillar::MechanismState() const {
    return {{"color", vm::EnumNames<PillarColor>::kNames[static_cast<size_t>(color)]},
            {"lit", lit()}};
}
