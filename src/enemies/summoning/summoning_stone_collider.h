#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The inner volume of a portal: a column entering it blocks the portal and
/// hides its glow, and the portal opens again once the last column has left.
class SummoningStoneCollider : public vm::Component {
  public:
    vm::Ref<vm::GameObject> glowingTube;

    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;

    static void Reflect(vm::FieldList<SummoningStoneCollider>& f);

  private:
    /// Colliders of columns inside: one column leaving while another stands
    /// there keeps the portal closed.
    int blockers_ = 0;
    void Apply();
};
