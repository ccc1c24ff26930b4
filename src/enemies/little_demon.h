#pragma once
#include "enemies/enemy.h"

/// A small demon that jumps to its target in a puff and back home again.
class LittleDemon : public Enemy {
  public:
    vm::Prefab teleportPrefab;
    /// Where it was created: its jump home ends here.
    vm::Vec3 initialTeleportationPosition{0};

    /// The puff of a jump, as a child of the demon.
    void InstantiateTeleport();
    vm::Vec3 GetInitialteleportationPosition() const { return initialTeleportationPosition; }

    void Awake() override;
    static void Reflect(vm::FieldList<LittleDemon>& f);
};
