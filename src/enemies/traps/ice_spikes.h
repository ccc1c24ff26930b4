#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Collider;
class ParticleSystem;
}  // namespace vm

/// Ice spikes that burst from the ground with their looping effect: solid and
/// deadly for the first `activeTime` seconds of each cycle of the effect.
class IceSpikes : public vm::Component {
  public:
    vm::Ref<vm::ParticleSystem> iceSystem;
    float activeTime = 0;
    vm::Ref<vm::Collider> iceCollider;

    void Awake() override;
    void Update() override;

    static constexpr float kDefaultActiveTime = 2.5f;

    static void Reflect(vm::FieldList<IceSpikes>& f);
};
