#pragma once
#include "heroes/hero.h"

/// Share of Nora's acceleration used (0 to 1), then 1 when it ends.
class AccelerateTimer : public vm::Event<float> {};

/// Nora: fast and light. A half block takes her jump (the first action).
/// Her jump and acceleration join her here with her own issue; the HUD already
/// listens to her landing and acceleration events.
class AlienorTheMessenger : public Hero {
  public:
    float accelerationTime = 0;
    vm::Event<> alienorOnGround;
    AccelerateTimer accelerateTimer;

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, true); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    AlienorTheMessenger() { heroName = HeroName::AlieonorTheMessenger; }
    void Awake() override;

    static constexpr float kInitialSpeed = 0.15f;
    static constexpr float kSecondActionReloadTime = 5;
    static constexpr float kAccelerationTime = 5;

    static void Reflect(vm::FieldList<AlienorTheMessenger>& f) {
        f.Add("accelerationTime", &AlienorTheMessenger::accelerationTime);
    }
};
