#include "enemies/enemy_death.h"

#include "enemies/enemy.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_BEHAVIOUR(EnemyDeath, vm::StateMachineBehaviour)

void EnemyDeath::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (vm::NavMeshAgent* agent = Agent(animator)) agent->SetEnabled(false);
    if (auto* body = animator.GetComponent<vm::Rigidbody>()) body->isKinematic = true;
    // The steps of a chase stop with the body, and its last cry sounds.
    if (auto* source = animator.GetComponent<vm::AudioSource>()) source->Stop();
    if (Enemy* enemy = EnemyOf(animator)) enemy->PlayCry(enemy->deathSound);
}
