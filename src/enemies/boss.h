#pragma once
#include "enemies/shooter.h"

/// The last level's master: a shooter of great health whose death ends the
/// level. It does not fall as others do: a black hole opens under it, it sinks
/// through the floor, a blast goes off where it went down, and 1.5 s later the
/// level is won.
class Boss : public Shooter {
  public:
    vm::Ref<vm::GameObject> blackHole;
    vm::Ref<vm::GameObject> blackHoleExploison;
    float downMovingSpeed = 1;
    /// The kill switch: turned on, it costs the boss 500 health once.
    bool die = false;

    void Death() override;
    float GetDownMovingSpeed() const { return downMovingSpeed; }
    /// Refused at 0 or less: a boss that never reaches the depth never ends the level.
    void SetDownMovingSpeed(float value);

    void Awake() override;
    void Update() override;

    static constexpr float kKillSwitchDamage = 500;
    static constexpr float kSunkHeight = -5;
    static constexpr float kWinDelay = 1.5f;
    static void Reflect(vm::FieldList<Boss>& f);

  private:
    vm::Sequence Sinking();
    vm::Sequence Win();
    static void Show(const vm::Ref<vm::GameObject>& object, bool shown);
};
