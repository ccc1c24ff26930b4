#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// The green energy sphere: no weapon harms it, but whatever the level marks on
/// physics layer 12 bursts it on contact. It then shows its connection lightning,
/// bursts a second later, switches a lightning of the level off and is gone.
class SphereGreenToDestroy : public vm::Component, public IMechanismState {
  public:
    vm::Prefab exploison;
    vm::Ref<vm::GameObject> connectionLightning;
    vm::Ref<vm::GameObject> lightningToOff;

    static constexpr int kBreakerLayer = 12;
    static constexpr float kBurstDelay = 1;

    bool dying() const { return dying_ > 0; }

    void OnCollisionEnter(const vm::Collision& collision) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<SphereGreenToDestroy>& f);

  private:
    vm::Sequence DestructionSequence();
    int dying_ = 0;
};
