#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The deadly volume along a lightning: a hero walking in takes a killing blow,
/// an enemy dies at once whatever its health. It acts only while the lightning
/// is shown, so a switched-off bolt is safe to cross.
class LightningTrigger : public vm::Component {
  public:
    static constexpr float kHeroDamage = 1000;

    void OnTriggerEnter(vm::Collider& other) override;
    static void Reflect(vm::FieldList<LightningTrigger>&) {}
};

/// Struck by the deadly lightning or explosion: a hero takes the killing blow, an
/// enemy dies at once. False when the collider belongs to neither.
bool StrikeWithLightning(vm::Collider& other);
