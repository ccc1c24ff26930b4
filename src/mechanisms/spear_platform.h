#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A floor plate whose spears thrust up and sink again on a fixed timetable from
/// level start: a first wait, then down for `timeBetweenAppear`, rising, up for
/// `timeInOpenedState`, sinking, and again. The spears harm through what their
/// template gives them; the plate only moves them, and sounds them while it is
/// on screen.
class SpearPlatform : public vm::Component, public IMechanismState {
  public:
    static constexpr int STARTING = -1, WAITING = 0, APPEARING = 1, WAITFORHIDING = 2, HIDING = 3;

    float startingOffset = 0;
    float spearSpeed = 1;
    float timeBetweenAppear = 1;
    float timeInOpenedState = 1;
    vm::Ref<vm::GameObject> spears;
    float topPositionY = 0;
    int currentState = STARTING;
    bool isVisible = false;
    float timer = 0;
    vm::Vec3 topPosition{0};
    vm::Vec3 bottomPosition{0};

    void Awake() override;
    void FixedUpdate() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<SpearPlatform>& f);

  private:
    /// Counts the step into `timer`; true once it has reached `limit` (and then
    /// starts the next count from 0).
    bool Waited(float limit);
    /// Moves the spears a step toward `target`; true when they were already there.
    bool Arrived(vm::Vec3 target);
    void Sound() const;
};
