/*
 * Turns button events into state changes. The first button only sets the animator's IsAttacking
 * flag, while the second works directly on the hero's run.
 */
#include "heroes/piere_ai.h"

#include "heroes/piere_the_blacksmith.h"
#include "platform/anim/animator.h"

VM_REGISTER_COMPONENT(PiereAI, CommonHeroAI)

void PiereAI::Awake() {
    CommonHeroAI::Awake();
    // Null when the hero is of another kind, so the handlers that use it check first.
    piere = dynamic_cast<PiereTheBlacksmith*>(hero.Get());
}

void PiereAI::FirstActionButtonDown() {
    PiereTheBlacksmith* p = piere.Get();
    if (!IsHeroActive() || !p || p->IsFullBlocked()) return;
    if (vm::Animator* a = animator.Get()) a->SetBool("IsAttacking", true);
}

void PiereAI::FirstActionButtonUp() {
    if (!IsHeroActive()) return;
    // Unlike the press, the release has no block check, so the flag also clears during a block.
    if (vm::Animator* a = animator.Get()) a->SetBool("IsAttacking", false);
}

void PiereAI::SecondActionButtonDown() {
    if (!IsHeroActive()) return;
    if (PiereTheBlacksmith* p = piere.Get()) p->SetAcceleration(true);
}

void PiereAI::SecondActionButtonUp() {
    PiereTheBlacksmith* p = piere.Get();
    if (!p || p->IsHalfBlocked() || p->IsFullBlocked()) return;
    // Clearing the flag is enough, as RunSequence tests it every frame and restores the speed
    // itself.
    p->isAccelerated = false;
}

void PiereAI::Reflect(vm::FieldList<PiereAI>& f) {
    f.Add("piere", &PiereAI::piere);
}
