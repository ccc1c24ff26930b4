/*
 * Runs what the boss does in three states of its animator controller: shooting, summoning and
 * being stunned. The shot is handed to the shared shooting code, and the summoning to BossAI on
 * the same object. The stun moves the transform directly, so it switches the agent off on entry,
 * and its exit restores the position saved there.
 */
#include "enemies/boss_behaviours.h"

#include "enemies/boss_ai.h"
#include "enemies/enemy.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(BossShootingBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(SummonBossBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(StunBehaviour, vm::StateMachineBehaviour)

void BossShootingBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    // Begin is called in place of the base OnStateEnter, so a change made there does not reach the
    // boss.
    Begin(animator);
}

void SummonBossBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    // Clears the flag raised by CommonAI::AttackedByWizard, so one fireball does not keep asking
    // for a summoning.
    animator.SetBool("isDistanceAttacked", false);
}

void SummonBossBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    if (auto* ai = animator.GetComponent<BossAI>()) ai->InstantiateWraith();
}

void StunBehaviour::Reflect(vm::FieldList<StunBehaviour>& f) {
    f.Add("offset", &StunBehaviour::offset);
    f.Add("speed", &StunBehaviour::speed);
    f.Add("mark", &StunBehaviour::mark);
}

void StunBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    boss = &animator.gameObject();
    bossTransform = &animator.transform();
    initialPosition = animator.transform().position();
    direction = 1;
    const vm::Vec3 up = animator.transform().up();
    topPosition = initialPosition + up * offset;
    bottomPosition = initialPosition - up * offset;
    // An enabled agent would steer the same transform that the bobbing sets each update.
    SetAgentEnabled(animator, false);
    ShowMark(animator, true);
}

void StunBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    vm::Transform& t = animator.transform();
    const vm::Vec3 goal = direction >= 1 ? topPosition : bottomPosition;
    t.SetPosition(vm::MoveTowards(t.position(), goal, speed * DeltaTime()));
    // The exact comparison relies on MoveTowards landing on the goal itself. With offset 0.5 and
    // speed 1 the first rise takes 0.5 s, and each full leg after it 1 s.
    if (direction >= 1 && t.position().y == topPosition.y)
        direction = -1;
    else if (direction < 1 && t.position() == bottomPosition)
        direction = 1;
}

void StunBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    // The position goes back before the agent is enabled, so the agent resumes from the spot where
    // the stun began.
    animator.transform().SetPosition(initialPosition);
    ShowMark(animator, false);
    // A boss killed while stunned sinks from where it stood, free of its agent.
    const Enemy* self = EnemyOf(animator);
    if (!self || !self->IsDead()) SetAgentEnabled(animator, true);
}

void StunBehaviour::ShowMark(vm::Animator& animator, bool shown) const {
    if (vm::Transform* child = animator.transform().Find(mark))
        child->gameObject().SetActive(shown);
}

void StunBehaviour::SetAgentEnabled(const vm::Animator& animator, bool enabled) {
    if (vm::NavMeshAgent* agent = Agent(animator)) agent->SetEnabled(enabled);
}
