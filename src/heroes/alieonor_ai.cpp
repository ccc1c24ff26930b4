/*
 * Turns Nora's button releases into actions: the first only clears the animator's IsOnGround flag
 * and leaves the jump to her animator's states, while the second calls Accelerate directly.
 */
#include "heroes/alieonor_ai.h"

#include "heroes/alienor_the_messenger.h"
#include "platform/anim/animator.h"

VM_REGISTER_COMPONENT(AlieonorAI, CommonHeroAI)

void AlieonorAI::Start() {
    // The base start retries the HUD connection, so an override must keep this call.
    CommonHeroAI::Start();
    if (vm::Animator* a = animator.Get()) a->SetBool("IsOnGround", true);
    alienor = GetComponent<AlienorTheMessenger>();
}

void AlieonorAI::FirstActionButtonUp() {
    if (!IsHeroActive()) return;
    if (vm::Animator* a = animator.Get()) a->SetBool("IsOnGround", false);
}

void AlieonorAI::SecondActionButtonUp() {
    if (!IsHeroActive()) return;
    if (AlienorTheMessenger* nora = alienor.Get()) nora->Accelerate();
}

void AlieonorAI::HeroesDeath() {
    CommonHeroAI::HeroesDeath();
    if (vm::Animator* a = animator.Get()) a->SetBool("IsOnGround", true);
}

void AlieonorAI::Reflect(vm::FieldList<AlieonorAI>& f) {
    f.Add("alienor", &AlieonorAI::alienor);
}
