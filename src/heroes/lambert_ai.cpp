#include "heroes/lambert_ai.h"

#include "heroes/lambert_the_wizard.h"

VM_REGISTER_COMPONENT(LambertAI, CommonHeroAI)

void LambertAI::Start() {
    CommonHeroAI::Start();
    lambert = GetComponent<LambertTheWizard>();
}

void LambertAI::Reflect(vm::FieldList<LambertAI>& f) {
    f.Add("lambert", &LambertAI::lambert);
}
