#pragma once
#include <vector>

#include "heroes/hero.h"
#include "platform/core/field_codec.h"
#include "platform/render/material.h"

namespace vm {
class MeshRenderer;
class Transform;
}  // namespace vm

/// Loaded (true) or unloaded (false) fireball.
class FireballLoaded : public vm::Event<bool> {};
/// Share of the invisibility used (0 to 1), then 1 when he becomes visible.
class VisibilityTimer : public vm::Event<float> {};

/// Lamlin: the wizard. His first action hides him from most enemies for 10 s (a
/// half block takes it); his second loads a fireball that the next tap on the
/// ground aims. Aiming makes him visible again.
class LambertTheWizard : public Hero {
  public:
    // ---- configuration
    /// How his model is drawn while invisible: see-through, without shadows.
    vm::BlendMode invisibleShader = vm::BlendMode::SeeThrough;
    vm::Prefab splashPrefab;
    /// Layers on which a tap may choose a fireball target.
    vm::LayerMask mask;
    vm::Prefab fireballPrefab;
    vm::Ref<vm::Transform> emitterTransform;
    vm::Ref<vm::GameObject> ghostSlayerPlace, antidotePlace;
    vm::Prefab ghostSlayerMarkPrefab, antidoteMarkPrefab;
    float powerIncrement = 0;

    // ---- state
    /// His body and his wand, found among his children on creation by name.
    vm::Ref<vm::MeshRenderer> skinnedMesh, wandMesh;
    vm::BlendMode standartShader = vm::BlendMode::Opaque;
    vm::Ref<vm::GameObject> splash;
    bool isFireballCharged = false;
    float invisibilityTime = 0;
    float invisibilityTimer = 0;
    vm::Vec3 currentTarget{0};
    bool isPlatformPC = true;
    FireballLoaded fireballLoaded;
    VisibilityTimer visibilityTimer;

    /// Turns him invisible for 3 energy (true) or visible again (false); neither
    /// while blocked. The action sound plays on every call that is not blocked.
    void SetInvisibility(bool invisibilityStatus);
    /// Loads or unloads the fireball (no energy moves here); not while fully blocked.
    void ChargeFireball(bool chargeStatus);
    bool IsFireballCharged() const { return isFireballCharged; }
    /// The second button: unloads with a refund of 1 energy, or loads for 1.
    void ToggleFireball();
    /// Looks for a tap on the world this frame; on a hit on `mask` stores the
    /// target (at height 1) and returns true. Aiming ends the invisibility first.
    bool IsFireballTargetChoosen();
    /// A 30 % turn toward the target; true once within 1° of facing it.
    bool isFacingToTarget();
    /// Sends a fireball from the emitter toward the target with his power.
    void ShootFireball();

    void SetGhostSlayerMark() override;
    void SetAntidoteMark() override;

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, true); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    LambertTheWizard() { heroName = HeroName::LambertTheWizard; }
    void Awake() override;
    void Start() override;

    static constexpr float kInitialSpeed = 0.12f;
    static constexpr float kInvisibilityTime = 10;
    static constexpr float kPower = 20;
    static constexpr float kInvisibilityCost = 3;
    static constexpr float kFireballCost = 1;
    static constexpr float kTargetHeight = 1;
    static constexpr float kAimDistance = 1000;
    static constexpr float kTurnFactor = 0.3f;
    static constexpr float kFacingToleranceDegrees = 1;
    static constexpr float kSplashLifetime = 1.5f;

    static void Reflect(vm::FieldList<LambertTheWizard>& f);

  private:
    void ApplyLook(bool invisible);
    void ShowSplash();
    vm::Sequence InvisibilitySequence();
    /// Casts the aiming ray through a screen point; ends the invisibility first.
    bool AimThrough(vm::Vec2 screenPoint);
    bool ChooseByTouch();
    bool ChooseByPointer();

    /// Every part of his model with the blend mode it was made with.
    std::vector<std::pair<vm::Ref<vm::MeshRenderer>, vm::BlendMode>> modelParts_;
};
