#pragma once
#include "enemies/common_ai.h"

/// The senses of a shooter: a short sight, and a smooth turn to aim.
class ShooterAI : public CommonAI {
  public:
    /// Shooters aim with the spherical turn.
    void RotateToHero() { FollowRotationForHero(); }

    void Awake() override;

    static constexpr float kShooterSight = 10;
};
