#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// A block of ice dropped by an ice maker. It falls; on the ground it shatters a
/// little (one impact effect) and stays; into a river it splashes the same way and
/// then floats on the surface, still, so heroes can cross on it.
class IceBlock : public vm::Component, public IMechanismState {
  public:
    static constexpr int kGroundLayer = 9;

    vm::Prefab impactPrefab;
    vm::Ref<vm::GameObject> instantiationImpactPoint;
    bool isOnGround = false;
    /// Height of the block's origin over a fluid's surface while it floats.
    float floatHeight = -0.3f;

    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnTriggerEnter(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;

    bool afloat() const { return afloat_; }

    static void Reflect(vm::FieldList<IceBlock>& f);

  private:
    void Impact();
    bool afloat_ = false;
};
