#pragma once
#include "platform/anim/animator.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"

class CommonAI;
class Enemy;

/// What the states of an enemy's controller share: reaching the enemy, its AI
/// and its navigation agent on the object that owns the controller, and
/// stopping or resuming the agent.
class EnemyStateBehaviour : public vm::StateMachineBehaviour {
  protected:
    static vm::NavMeshAgent* Agent(const vm::Animator& animator) {
        return animator.GetComponent<vm::NavMeshAgent>();
    }
    static Enemy* EnemyOf(const vm::Animator& animator);
    static CommonAI* AIOf(const vm::Animator& animator);
    static void StopAgent(const vm::Animator& animator) { SetStopped(animator, true); }
    static void ResumeAgent(const vm::Animator& animator) { SetStopped(animator, false); }
    static void SetSpeed(const vm::Animator& animator, float speed) {
        if (vm::NavMeshAgent* agent = Agent(animator)) agent->speed = speed;
    }
    static float DeltaTime();
    /// Sends the agent toward a point that may move every frame; it plans again
    /// only once the point has moved, which keeps many chasers cheap.
    static void Follow(const vm::Animator& animator, vm::Vec3 point);

    static constexpr float kReplanDistance = 0.2f;

  private:
    static void SetStopped(const vm::Animator& animator, bool stopped) {
        if (vm::NavMeshAgent* agent = Agent(animator)) agent->isStopped = stopped;
    }
};
