/*
 * States of a demon's teleport, in which the move itself happens on exit. On entry a jump hides
 * the body, stops the agent and plays the effect; its update waits, then sets "isTeleported"; the
 * exit calls Land, which moves the demon and shows it again. The two jumps differ only in their
 * landing point. The stun state holds the agent still for a while, then clears the bool and
 * resumes it.
 */
#include "enemies/teleport_behaviours.h"

#include "enemies/common_ai.h"
#include "enemies/little_demon.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

VM_REGISTER_BEHAVIOUR(StartTeleportBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(BackTeleportBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(StunAfterTeleportation, vm::StateMachineBehaviour)

namespace {
constexpr const char* kBodyName = "Model";
}

void TeleportJump::SetBodyDrawn(vm::Animator& animator, bool drawn) {
    vm::Transform* body = animator.transform().Find(kBodyName);
    if (!body) return;
    // Only the renderers are switched off. Deactivating the demon's object instead would stop its
    // animator, and with it the update that ends the jump.
    for (vm::MeshRenderer* part :
         body->gameObject().GetComponentsInChildren<vm::MeshRenderer>(true))
        part->SetEnabled(drawn);
}

void TeleportJump::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    animator.SetBool("isTeleported", false);
    const CommonAI* ai = AIOf(animator);
    heroObject = ai ? ai->targetedHero.Get() : nullptr;
    SetBodyDrawn(animator, false);
    StopAgent(animator);
    if (auto* demon = animator.GetComponent<LittleDemon>()) demon->InstantiateTeleport();
    // Without a hero the demon keeps its own rotation; the jump still runs its course.
    if (const vm::GameObject* hero = heroObject.Get())
        animator.transform().SetRotation(hero->transform().rotation());
}

void TeleportJump::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += DeltaTime();
    if (timer < kJumpTime) return;
    animator.SetBool("isTeleported", true);
    // The timer is a field of the state and entry does not reset it, so it goes back to zero here
    // for the next jump.
    timer = 0;
}

void TeleportJump::Land(vm::Animator& animator, vm::Vec3 position) {
    animator.transform().SetPosition(position);
    // The old path was made for the place just left, so it is dropped once the demon has moved.
    if (vm::NavMeshAgent* agent = Agent(animator)) agent->ResetPath();
    if (auto* demon = animator.GetComponent<LittleDemon>()) demon->InstantiateTeleport();
    SetBodyDrawn(animator, true);
}

void StartTeleportBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    const vm::GameObject* hero = heroObject.Get();
    // A hero who left the level leaves the demon where it stood.
    Land(animator, hero ? hero->transform().position() : animator.transform().position());
}

void BackTeleportBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    const auto* demon = animator.GetComponent<LittleDemon>();
    Land(animator,
         demon ? demon->GetInitialteleportationPosition() : animator.transform().position());
}

void StunAfterTeleportation::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    StopAgent(animator);
}

void StunAfterTeleportation::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += DeltaTime();
    if (timer < kStunTime) return;
    animator.SetBool("isTeleported", false);
    ResumeAgent(animator);
    timer = 0;
}
