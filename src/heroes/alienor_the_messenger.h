#pragma once
#include "heroes/hero.h"

namespace vm {
class CapsuleCollider;
}

/// Share of Nora's acceleration used (0 to 1), then 1 when it ends.
class AccelerateTimer : public vm::Event<float> {};

/// Nora: fast and light, she cannot fight. Her first action is a jump (taken by
/// a half block), her second a timed acceleration that doubles her speed.
class AlienorTheMessenger : public Hero {
  public:
    // ---- configuration
    vm::Prefab jumpCirclePrefab;
    vm::Prefab messengerTrailPrefab;
    float accelerationIncrement = 0;

    // ---- state
    bool isOnGround = false;
    float jumpingThreshold = kJumpingThreshold;
    float jumpTimer = 0;
    vm::Ref<vm::CapsuleCollider> capsuleCollider;
    float radius = 0;
    vm::Ref<vm::GameObject> jumpCircle;
    vm::Ref<vm::GameObject> messengerTrail;
    float accelerationTime = 0;
    float accelerationTimer = 0;
    bool isAccelerated = false;
    bool isHelpShown = false;
    /// The energy help waits for the first jump's landing: opened at take-off, it
    /// would stop time in mid-air and cost the player the first gap.
    bool isEnergyHelpAwaitingLanding = false;

    /// Raised whenever a landing is detected.
    vm::Event<> alienorOnGround;
    AccelerateTimer accelerateTimer;
    /// Asks the help screens for a help page (the energy help on level 1).
    vm::Event<HelpType> helpRequested;

    /// Take-off in the joystick's direction (x right, y up on screen); zero jumps
    /// straight up. Blocked, or with less than 1 energy, she stays put.
    void Jump(vm::Vec2 directionVector);
    /// The landing test of the jump state: never within `jumpingThreshold` seconds
    /// of the take-off, then four short rays down around her feet.
    bool IsOnGround();
    /// Doubles her speed for `accelerationTime` seconds for 5 energy; ignored while
    /// fully blocked or already accelerated.
    void Accelerate();

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, true); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    AlienorTheMessenger() { heroName = HeroName::AlieonorTheMessenger; }
    void Awake() override;
    void Start() override;
    void Update() override;

    static constexpr float kInitialSpeed = 0.15f;
    static constexpr float kSecondActionReloadTime = 5;
    static constexpr float kAccelerationTime = 5;
    static constexpr float kJumpingThreshold = 0.35f;
    static constexpr float kJumpCost = 1;
    static constexpr float kAccelerationCost = 5;
    static constexpr float kJumpUpImpulse = 250;
    /// Horizontal impulse per unit of direction and of speed: 249.9 at her base speed.
    static constexpr float kJumpForwardImpulse = 1666;
    static constexpr float kLandingRayLength = 0.05f;
    static constexpr float kAccelerationFactor = 2;

    static void Reflect(vm::FieldList<AlienorTheMessenger>& f);

  private:
    void PlayJumpEffect();
    void UpdateReload();
    vm::Sequence AccelerationSequence();
    void EndAcceleration();
};
