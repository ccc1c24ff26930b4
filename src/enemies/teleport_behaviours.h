#pragma once
// The little demon's jumps: to its target, a stun on landing, and home again.
#include "enemies/enemy_state_behaviour.h"

class LittleDemon;

/// The vanishing part of a jump, shared by the jump to the hero and the jump home:
/// the body disappears in a puff, turned the way the hero faces, and after
/// 0.25 s "isTeleported" lets the controller move on.
class TeleportJump : public EnemyStateBehaviour {
  public:
    float timer = 0;
    vm::Ref<vm::GameObject> heroObject;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kJumpTime = 0.25f;

  protected:
    /// Reappears at `position` in a second puff.
    static void Land(vm::Animator& animator, vm::Vec3 position);
    static void SetBodyDrawn(vm::Animator& animator, bool drawn);
};

/// The jump to the hero: it lands where the hero stands when the state is left.
class StartTeleportBehaviour : public TeleportJump {
  public:
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// The jump home: it lands on the exact point where it was created.
class BackTeleportBehaviour : public TeleportJump {
  public:
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Dazed after landing: stands 2.5 s, then clears "isTeleported" and moves again.
class StunAfterTeleportation : public EnemyStateBehaviour {
  public:
    float timer = 0;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kStunTime = 2.5f;
};
