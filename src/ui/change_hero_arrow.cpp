/*
 * Passes a click on to the plate with this arrow's direction. The plate is looked up at the click,
 * so it need not exist when Awake runs, and without one the click does nothing.
 */
#include "ui/change_hero_arrow.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "ui/change_hero.h"

VM_REGISTER_COMPONENT(ChangeHeroArrow, vm::Component)

void ChangeHeroArrow::Awake() {
    if (auto* button = GetComponent<vm::Button>()) {
        button->onClick.AddListener(this, [this] {
            if (ChangeHero* plate = vm::FindObjectOfType<ChangeHero>()) plate->Turn(direction);
        });
    }
}
