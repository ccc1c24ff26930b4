#pragma once
#include "enemies/enemy.h"

/// An energy sphere of the lightning puzzles, killed like an enemy. Its death is
/// its own: the connection lightning shows, a second later the sphere bursts,
/// switches a lightning of the level off and is gone. No death state, no gear.
class EnergySphere : public Enemy {
  public:
    vm::Ref<vm::GameObject> connectionLightning;
    vm::Ref<vm::GameObject> lightningToOff;

    void Awake() override;
    void Death() override;

    static constexpr float kBurstDelay = 1;
    static void Reflect(vm::FieldList<EnergySphere>& f);

  private:
    vm::Sequence DestructionSequence();
};

class SphereBlue : public EnergySphere {};
class SphereRed : public EnergySphere {};
