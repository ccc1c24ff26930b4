#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

/// The colour a pillar or its platform wears. It is only a look: a platform takes
/// a pillar of any colour.
enum class PillarColor { Purple = 0, Red = 1, Blue = 2, Green = 3 };

VM_ENUM_NAMES(PillarColor, "Purple", "Red", "Blue", "Green")

/// A movable pillar of the pillar puzzle. Standing on a platform it lights its own
/// lightning, which arcs to the central pillar so the player sees which pillars
/// already feed it.
class LightningPillar : public vm::Component, public IMechanismState {
  public:
    PillarColor color = PillarColor::Purple;
    vm::Ref<vm::GameObject> lightning;

    PillarColor GetPillarColor() const { return color; }
    void LightningSwitcher(bool isTurnedOn);
    bool lit() const;
    /// Points the pillar's bolt at `target` when its template leaves the far end open.
    void AimLightningAt(vm::GameObject* target);

    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<LightningPillar>& f);
};
