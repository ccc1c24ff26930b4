#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/lightning_pillar.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class LightningCentralPillar;

/// A platform of the pillar puzzle. A pillar pushed onto it lights up and counts
/// toward the central pillar; pushed off, it goes dark and counts no more.
class LightningPillarPlatform : public vm::Component, public IMechanismState {
  public:
    PillarColor color = PillarColor::Purple;
    vm::Ref<LightningCentralPillar> centralPillar;
    /// Lit while a pillar stands on the platform, so the empty ones read as such.
    vm::Ref<vm::GameObject> glow;

    bool occupied() const { return !standing_.empty(); }

    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<LightningPillarPlatform>& f);

  private:
    struct Standing {
        vm::Ref<LightningPillar> pillar;
        const LightningPillar* identity;
        int colliders;
    };
    /// A pillar of several colliders counts once, from its first in to its last out.
    std::vector<Standing> standing_;
    void ShowGlow();
};
