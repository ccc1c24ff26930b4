#pragma once
#include "enemies/projectiles/enemy_missile.h"
#include "platform/core/math.h"
#include "platform/scene/template_library.h"

/// A snow mage's bomb: it flies to where its target stood when it was cast and
/// bursts there, or on a hero it meets on the way, whom it freezes.
class SnowBomb : public EnemyMissile {
  public:
    float speed = 6;
    vm::Prefab exploisonPrefab;
    vm::Vec3 finalPoint{0};

    void SetDirection(vm::Vec3 point) { finalPoint = point; }

    void FixedUpdate() override;
    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<SnowBomb>& f);

  private:
    void Burst(vm::Vec3 where);
};
