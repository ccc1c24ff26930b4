#pragma once
#include "enemies/projectiles/enemy_missile.h"
#include "platform/core/math.h"

/// One needle of the snow sorceress's fan: it freezes and hurts every hero it
/// passes through and flies on.
class IcyNeedle : public EnemyMissile {
  public:
    float speed = 10;
    float power = 5;
    vm::Vec3 direction{0, 0, 1};

    /// Aims at a point; the needle flies through it and on.
    void SetDirection(vm::Vec3 targetPoint);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnBecameInvisible() override;

    static void Reflect(vm::FieldList<IcyNeedle>& f);
};
