#pragma once
// The summoners' states: the rat commander's summoning and nova, a summoned
// rat's landing, and the snow sorceress's call for bunnies.
#include "enemies/enemy_state_behaviour.h"

class CommanderAI;
class SnowSorceres;

/// The commander stops and calls a rat from every open portal.
class SummonBehaviour : public EnemyStateBehaviour {
  public:
    vm::Ref<vm::GameObject> commanderObject;
    vm::Ref<CommanderAI> commanderAI;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

  protected:
    void Summon(vm::Animator& animator);
};

/// The same summoning on the move: the agent is left as it is.
class SphereSummoning : public SummonBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// The commander's nova: a ring of force that knocks its target back.
class NovaBehaviour : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// A summoned rat drops out of its portal: a quarter second after it appears
/// it lands with a burst of earth.
class SummoningAppearBehaviour : public EnemyStateBehaviour {
  public:
    bool isOnGround = false;
    float timer = 0;

    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kLandingTime = 0.25f;
};

/// The sorceress's summoning: her bunnies appear as the state ends.
class SpawnRabbits : public EnemyStateBehaviour {
  public:
    vm::Ref<SnowSorceres> snowSorceres;

    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};
