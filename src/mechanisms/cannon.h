#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/scene/template_library.h"

namespace vm {
class Animator;
}

/// A cannon beside a stone plate. While a hero stands on the plate it is ready: a
/// tap (a click on the desktop) on any point of the level turns the barrel toward
/// it and fires a ball level along the ground, at the muzzle's height. A line on
/// the ground shows where it aims and a ring marks the point; a shot already
/// turning still fires after the hero steps off.
class Cannon : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    // ---- configuration
    vm::Prefab cannonBallPrefab;
    vm::Prefab smokePrefab;
    vm::Ref<vm::GameObject> smokePoint;
    vm::Ref<vm::GameObject> activePartickle;
    vm::Ref<vm::GameObject> barrel;
    vm::LayerMask mask;
    /// The aim line on the ground, stretched from the cannon to the aimed point,
    /// and the ring on that point; both shown while the cannon is ready.
    vm::Ref<vm::GameObject> aimLine;
    vm::Ref<vm::GameObject> aimMark;

    // ---- state
    bool isReadyForFire = false;
    vm::Quat rotateTo{1, 0, 0, 0};
    bool isPlatformPC = true;
    vm::Vec3 currentTarget{0};
    vm::Ref<vm::Animator> animator;

    static constexpr float kTurnDegreesPerSecond = 150;
    static constexpr float kBallPower = 250;
    static constexpr float kRayLength = 1000;

    int shots() const { return shots_; }

    void Awake() override;
    void HeroOnButton() override;
    void HeroNotOnButton() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<Cannon>& f);

  private:
    vm::Sequence Aiming();
    /// Aims at the level point under a screen position; false when the ray hits
    /// nothing of `mask` (the sky, outside the level).
    bool AimAt(vm::Vec2 screen);
    vm::Sequence TurnAndFire();
    void Fire();
    void ShowAim();
    vm::SequenceHandle turn_;
    int shots_ = 0;
};
