#pragma once
// The boss's states: its slow shot, its summoning of wraiths in answer to a
// fireball, and its stun, bobbing up and down while both lightnings are on.
#include <string>

#include "enemies/ranged/shoot_behaviour.h"

/// The boss's shot leaves 1.1 s into the state, once per visit; the boss does
/// not cry out as it aims.
class BossShootingBehaviour : public ShootBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kBossWindUp = 1.1f;

  protected:
    float WindUp() const override { return kBossWindUp; }
};

/// Wraiths rise at the boss's summoning points as the state ends.
class SummonBossBehaviour : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Stunned, the boss bobs between `offset` above and below where it stood,
/// its mark shown over its head, and is put back exactly there afterwards.
class StunBehaviour : public EnemyStateBehaviour {
  public:
    vm::Vec3 initialPosition{0}, topPosition{0}, bottomPosition{0};
    float offset = 0.5f;
    float speed = 1;
    int direction = 1;
    vm::Ref<vm::Transform> bossTransform;
    vm::Ref<vm::GameObject> boss;
    /// The child shown while stunned (stars over its head).
    std::string mark = "StunMark";

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

    static void Reflect(vm::FieldList<StunBehaviour>& f);

  private:
    void ShowMark(vm::Animator& animator, bool shown) const;
    static void SetAgentEnabled(const vm::Animator& animator, bool enabled);
};
