/*
 * Works out whether this lightning counts as on from its active state and its bolt.
 */
#include "mechanisms/lightning_arc.h"

#include "platform/core/game_object.h"
#include "platform/render/lightning_bolt.h"

VM_REGISTER_COMPONENT(LightningArc, vm::Component)

bool LightningArc::IsLightningOn() const {
    if (!isActiveAndEnabled()) return false;
    const auto* bolt = GetComponent<vm::LightningBolt>();
    // Without a bolt component, being active and enabled is enough.
    return !bolt || (bolt->enabled() && bolt->connected());
}

nlohmann::json LightningArc::MechanismState() const {
    return {{"on", IsLightningOn()}};
}
