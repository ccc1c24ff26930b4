/*
 * Passes a click on to the active hero's Heal and shows the heal count held in the saved progress.
 * The label is refreshed at start and after each click; a change made elsewhere shows up once
 * UpdateCounterText is called.
 */
#include "ui/heal_button.h"

#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(HealButton, vm::Component)

void HealButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { HealHero(); });
}

void HealButton::Start() {
    healAmmountText = GetComponentInChildren<vm::Text>(true);
    UpdateCounterText();
}

void HealButton::UpdateCounterText() {
    if (vm::Text* text = healAmmountText.Get())
        text->text = vm::Concat(SavedProgress::GetInt(PrefKeys::HealAmmount));
}

void HealButton::HealHero() {
    if (Hero* hero = ActiveHero::Instance ? ActiveHero::Instance->GetActiveHero() : nullptr)
        hero->Heal();
    // Runs after Heal so that it reads the count the heal has left behind.
    UpdateCounterText();
}

void HealButton::Reflect(vm::FieldList<HealButton>& f) {
    f.Add("healAmmountText", &HealButton::healAmmountText);
}
