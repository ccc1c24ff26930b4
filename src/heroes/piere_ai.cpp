#include "heroes/piere_ai.h"

#include "heroes/piere_the_blacksmith.h"

VM_REGISTER_COMPONENT(PiereAI, CommonHeroAI)

void PiereAI::Awake() {
    CommonHeroAI::Awake();
    piere = dynamic_cast<PiereTheBlacksmith*>(hero.Get());
}

void PiereAI::Reflect(vm::FieldList<PiereAI>& f) {
    f.Add("piere", &PiereAI::piere);
}
