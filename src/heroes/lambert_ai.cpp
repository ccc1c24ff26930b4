/*
 * Starts the wizard's turn once a loaded fireball has a target, and passes button releases to him
 * while he is the active hero.
 */
#include "heroes/lambert_ai.h"

#include "heroes/lambert_the_wizard.h"
#include "platform/anim/animator.h"

VM_REGISTER_COMPONENT(LambertAI, CommonHeroAI)

void LambertAI::Start() {
    CommonHeroAI::Start();
    lambert = GetComponent<LambertTheWizard>();
}

void LambertAI::Update() {
    CommonHeroAI::Update();
    LambertTheWizard* l = lambert.Get();
    // The target test must come last: it reads the pointer, may store a new target and may end his
    // invisibility.
    if (!l || !l->IsFireballCharged() || !l->IsFireballTargetChoosen()) return;
    l->ChargeFireball(false);
    if (vm::Animator* a = animator.Get()) a->SetBool("IsRotating", true);
}

void LambertAI::FirstActionButtonUp() {
    if (!IsHeroActive()) return;
    if (LambertTheWizard* l = lambert.Get()) l->SetInvisibility(true);
}

void LambertAI::SecondActionButtonUp() {
    if (!IsHeroActive()) return;
    if (LambertTheWizard* l = lambert.Get()) l->ToggleFireball();
}

void LambertAI::Reflect(vm::FieldList<LambertAI>& f) {
    f.Add("lambert", &LambertAI::lambert);
}
