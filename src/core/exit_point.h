#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The place where one hero ends the level. Its first child is the marker, which
/// stretches while the hero stands inside.
class ExitPoint : public vm::Component {
  public:
    HeroName heroName = HeroName::AlieonorTheMessenger;
    vm::Event<> heroInExitPoint;
    vm::Event<> heroOutExitPoint;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;

    /// Reacts to an object entering or leaving the trigger volume: only this exit
    /// point's own hero counts.
    void ObjectEntered(vm::GameObject& other);
    void ObjectLeft(vm::GameObject& other);

    static void Reflect(vm::FieldList<ExitPoint>& f) { f.Add("heroName", &ExitPoint::heroName); }

  private:
    /// Tells the exit arrows, which keep the list of exits across frames.
    static void TellArrows();
    bool IsOwnHero(vm::GameObject& other) const;
    void SetMarkerScale(vm::Vec3 scale);
};
