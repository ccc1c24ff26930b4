#include "heroes/alieonor_ai.h"

#include "heroes/alienor_the_messenger.h"
#include "platform/anim/animator.h"

VM_REGISTER_COMPONENT(AlieonorAI, CommonHeroAI)

void AlieonorAI::Start() {
    CommonHeroAI::Start();
    alienor = GetComponent<AlienorTheMessenger>();
}

void AlieonorAI::HeroesDeath() {
    CommonHeroAI::HeroesDeath();
    if (vm::Animator* a = animator.Get()) a->SetBool("IsOnGround", true);
}

void AlieonorAI::Reflect(vm::FieldList<AlieonorAI>& f) {
    f.Add("alienor", &AlieonorAI::alienor);
}
