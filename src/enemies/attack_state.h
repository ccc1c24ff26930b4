#pragma once
#include "enemies/enemy_state_behaviour.h"

class Hero;

/// The melee strike. The hero is hurt as the state begins (a debuff caster also
/// freezes or poisons); the hit effect and sound come as it ends, if the hero is
/// still within reach.
class AttackState : public EnemyStateBehaviour {
  public:
    vm::Ref<Enemy> self;
    /// The hero's marker where the hit effect appears.
    vm::Ref<vm::GameObject> prefabLocation;
    vm::Ref<Hero> targetedHero;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kReach = 5;
    static constexpr float kHeightTolerance = 100;

  private:
    void ChooseHitLocation(const Hero& hero, const Enemy& enemy);
    /// Both the nearest hero and the one struck stand within reach, so a target
    /// chosen far away (the wizard after a fireball) is never hurt from afar.
    bool InReach(const vm::Animator& animator) const;
    void Strike(Hero& hero, const Enemy& enemy);
    static void PutDebuff(Hero& hero, const Enemy& enemy);
};
