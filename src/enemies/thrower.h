#pragma once
#include "enemies/enemy.h"

namespace vm {
class Rigidbody;
}

/// The grenade thrower: throws from afar and flees when a hero comes near.
class Thrower : public Enemy {
  public:
    vm::Prefab bombPrefab;
    /// The hand.
    vm::Ref<vm::GameObject> bombLocation;
    /// Sets the throw's speed: the launch speed that would carry a grenade this high.
    float maxGrenadeHeight = 0;
    /// The last grenade thrown.
    vm::Ref<vm::Rigidbody> grenadeRigid;

    /// Throws one grenade toward a world point. It leaves the hand at 15 % of
    /// the full rise speed, so it is back at hand height after 15 % of the way
    /// and keeps falling from there: a short, flat lob.
    void ThrowGrenade(vm::Vec3 grenadeLandingPoint);

    static constexpr float kRiseShare = 0.15f;

    void Awake() override;
    static void Reflect(vm::FieldList<Thrower>& f);
};
