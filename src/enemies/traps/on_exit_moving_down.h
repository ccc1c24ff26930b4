#pragma once
#include "enemies/traps/trap_hero_contacts.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class Hero;

/// A sinking platform: once a hero steps off it, it sinks to `finalCoordY` and
/// stays there, out of reach. A checkpoint restore puts it back up, where it
/// waits for the next hero to step off.
class OnExitMovingDown : public vm::Component {
  public:
    float finalCoordY = -3;
    float speed = 1;
    vm::Vec3 finalPoint{0};
    vm::Vec3 initialPosition{0};

    void Checkpointed();

    float GetSpeed() const { return speed; }
    void SetSpeed(float value);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;

    static void Reflect(vm::FieldList<OnExitMovingDown>& f);

    /// How far above or below the deck a hero's feet still count as standing on it.
    static constexpr float kStandTolerance = 0.1f;

  private:
    vm::Sequence Descend();
    bool StandsOn(const Hero& hero) const;
    TrapHeroContacts heroes_;
};
