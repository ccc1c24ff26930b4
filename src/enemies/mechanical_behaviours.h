#pragma once
// The small states of a fight: pauses, waits and reloads, and the heal.
#include "enemies/enemy_state_behaviour.h"
#include "platform/scene/template_library.h"

/// The pause after a strike: the enemy stands still.
class AttackReloadBehaviour : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Stands and waits for a hero to come.
class WaitForHeroBehaviour : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Fires "isReloaded" every `waitTime` seconds spent in the state; an interrupted
/// wait resumes from the time already counted.
class WaitBehaviour : public EnemyStateBehaviour {
  public:
    float waitTime = 0;
    float timer = 0;

    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    static void Reflect(vm::FieldList<WaitBehaviour>& f);
};

/// Clears "isReloading" after `reloadTime` seconds in the state (resuming an
/// interrupted count), turning toward the target all the while.
class ReloadingBehaviour : public EnemyStateBehaviour {
  public:
    float reloadTime = 0;
    float timer = 0;

    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    static void Reflect(vm::FieldList<ReloadingBehaviour>& f);
};

/// A reload of 5 s counted from every entry, turning toward the target.
class WaitAndReload : public EnemyStateBehaviour {
  public:
    float timer = 0;
    bool isReloading = false;
    vm::Ref<CommonAI> commonAI;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kReloadTime = 5;
};

/// The heal effect at the enemy's feet.
class HealBehaviour : public EnemyStateBehaviour {
  public:
    vm::Prefab healPrefab;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    static void Reflect(vm::FieldList<HealBehaviour>& f);
};
