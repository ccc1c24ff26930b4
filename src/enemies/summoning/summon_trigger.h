#pragma once
#include "enemies/i_summon_trigger.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}
class SummoningController;

/// The volume that sets a wave off: the first hero to enter starts it, once,
/// and the summoned bears then chase that hero. A checkpoint restore arms it again.
class SummonTrigger : public vm::Component, public ISummonTrigger {
  public:
    vm::Ref<SummoningController> controller;
    vm::Ref<vm::GameObject> heroInTriggerZone;

    vm::Vec3 GetHeroPosition() const override;
    void Checkpointed();

    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<SummonTrigger>& f);

  private:
    void SetArmed(bool armed);
};
