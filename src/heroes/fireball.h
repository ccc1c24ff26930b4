#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A fireball in flight, from Lamlin's wand or the cannon. It flies straight on
/// at `fireballSpeed`, burns through skeleton arms, explodes on anything else
/// (hurting an enemy it meets) and vanishes once no camera sees it.
class Fireball : public vm::Component {
  public:
    float fireballSpeed = 10;
    vm::Vec3 direction{0, 0, 1};
    float fireballPower = 20;
    vm::Prefab exploisonPrefab;

    /// Aims at a point: the flight goes through it and on past it.
    void SetFireballDirection(vm::Vec3 groundPoint);
    void SetFireballPower(float newPower) { fireballPower = newPower; }

    void FixedUpdate() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnBecameInvisible() override;

    static void Reflect(vm::FieldList<Fireball>& f);

  private:
    /// Set once it has exploded, so a second contact in the same step does nothing.
    bool exploded_ = false;
};
