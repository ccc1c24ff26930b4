/*
 * Sends an enemy after the wizard and tells the controller how long the chase has lasted. Entry
 * looks the wizard up once, updates follow him and advance the timer, and exit clears the timer
 * and the flag that a fireball raised.
 */
#include "enemies/chasing_wizard_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "enemies/shooter.h"
#include "enemies/thrower.h"
#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(ChasingWizardBehaviour, vm::StateMachineBehaviour)

void ChasingWizardBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    lambert = vm::FindObjectOfType<LambertTheWizard>();
    wizardObject = lambert ? &lambert->gameObject() : nullptr;
    commonAI = AIOf(animator);
    if (const Enemy* enemy = EnemyOf(animator)) SetSpeed(animator, enemy->GetRunSpeed());
    ResumeAgent(animator);
    isEnemyDistanceAttacker =
        animator.GetComponent<Shooter>() != nullptr || animator.GetComponent<Thrower>() != nullptr;
}

void ChasingWizardBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    const vm::GameObject* wizard = wizardObject.Get();
    const vm::Vec3 own = animator.transform().position();
    if (wizard) Follow(animator, wizard->transform().position());
    timer += DeltaTime();
    animator.SetFloat("wizardChaseTime", timer);
    if (isEnemyDistanceAttacker && wizard)
        animator.SetFloat("attackDistance", glm::distance(wizard->transform().position(), own));
    // The timer is raised after its value was written above, so the controller sees it one update
    // later: 11 plus that update's time, such as 11.02 for a 0.02 s update.
    const LambertTheWizard* script = lambert.Get();
    // A wizard who vanished or left the level ends the chase on the next update.
    if (!script || script->IsInvisible()) timer = kGiveUpTime;
}

void ChasingWizardBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    // Entry does not reset the timer, so without this the next chase would start with the old
    // time.
    timer = 0;
    animator.SetFloat("wizardChaseTime", 0);
    animator.SetBool("isDistanceAttacked", false);
    StopAgent(animator);
}
