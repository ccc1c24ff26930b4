#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A thrown grenade: a rigid body in flight that bursts on its first contact
/// with anything, and at the latest after `maxLifetime` seconds (a grenade
/// thrown off the level would otherwise fall for ever).
class RatBomb : public vm::Component {
  public:
    vm::Prefab exploisonPrefab;
    float maxLifetime = 6;

    void Start() override;
    void OnCollisionEnter(const vm::Collision& collision) override;

    static void Reflect(vm::FieldList<RatBomb>& f);

  private:
    vm::Sequence BurstLater();
    void Burst();
    bool burst_ = false;
};
