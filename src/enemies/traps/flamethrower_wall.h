#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A timed flame jet. After `startingOffset` it repeats for ever: off for
/// `timeBetweenAppear`, on for `timeInOpenedState`. The flame object holds the
/// fire and its deadly colliders, so the jet only kills while it burns.
/// An optional `warning` object (a glow at the nozzle) shows for the last
/// `warningTime` seconds before each burst, so a player can time the run.
class FlamethrowerWall : public vm::Component {
  public:
    static constexpr int STARTING = -1;
    static constexpr int WAITING = 0;
    static constexpr int APPEARING = 1;
    static constexpr int WAITFORHIDING = 2;
    static constexpr int HIDING = 3;

    float startingOffset = 0;
    float timeBetweenAppear = 2;
    float timeInOpenedState = 1;
    vm::Ref<vm::GameObject> flamethrower;
    vm::Ref<vm::GameObject> warning;
    float warningTime = 0.6f;
    int currentState = STARTING;
    float timer = 0;

    float GetStartingOffset() const { return startingOffset; }
    void SetStartingOffset(float value);
    float GetTimeBetweenAppear() const { return timeBetweenAppear; }
    void SetTimeBetweenAppear(float value);
    float GetTimeInOpenedState() const { return timeInOpenedState; }
    void SetTimeInOpenedState(float value);

    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(vm::FieldList<FlamethrowerWall>& f);

  private:
    /// Adds a step to the timer; true (and the timer back at 0) once it reaches `limit`.
    bool Elapsed(float limit);
    void Show(bool shown);
    /// The glow is on while the wait before a burst has less than `warningTime` left.
    void UpdateWarning();
};
