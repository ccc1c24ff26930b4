#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}
class Hero;

/// A timed harm on a hero: a child object of the hero, spawned by the
/// DebuffController, that runs its effect every physics step and removes itself
/// once `debuffTime` seconds have passed (the effect still runs in that last step).
class Debuff : public vm::Component {
  public:
    // ---- configuration
    float debuffTime = 0;

    // ---- state
    float timer = 0;
    vm::Ref<vm::GameObject> hero;
    vm::Ref<Hero> heroScript;

    /// Binds the debuff to the hero it harms; without a Hero on it the debuff idles.
    void SetHero(vm::GameObject* heroObject);
    /// Ends the debuff now: undoes its effect and destroys its object at the end of
    /// the frame. Called by the debuff when its time is up and by a checkpoint restore.
    virtual void DestroyDebuff();
    /// Destroys the first particle system among the debuff's children, so a new
    /// debuff of the same hit does not pile effects up.
    void DestroyPartickleSystem();
    /// DestroyDebuff has run; the object goes at the end of the frame.
    bool IsEnded() const { return ended_; }

    void FixedUpdate() override;

    static void Reflect(vm::FieldList<Debuff>& f);

  protected:
    /// The effect of one physics step.
    virtual void Debuffing() = 0;
    /// Set once DestroyDebuff ran, so a restore in the same frame as the
    /// debuff's own end undoes nothing twice.
    bool ended_ = false;
};
