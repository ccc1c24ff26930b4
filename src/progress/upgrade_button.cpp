/*
 * Sells one level of the track open in the InformationalPanel to the hero in front. A click reads
 * track, hero, price and gears, checks that the sale is possible, changes gears and level inside
 * one Purchase, and then redraws the counter, the slots and the panel.
 */
#include "progress/upgrade_button.h"

#include "audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/informational_panel.h"
#include "progress/purchase.h"
#include "progress/saved_progress.h"
#include "progress/upgrade_manager.h"
#include "progress/upgrade_screen_hero.h"
#include "progress/upgrade_slots.h"
#include "ui/gears_counter.h"

VM_REGISTER_COMPONENT(UpgradeButton, vm::Component)

void UpgradeButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Upgrade(); });
}

void UpgradeButton::Upgrade() {
    InformationalPanel* panel = vm::FindObjectOfType<InformationalPanel>(true);
    UpgradeManager* owner = UpgradeManager::Instance;
    if (!panel || !owner) return;
    const UpgradeType type = panel->GetCurrentUpgradeType();
    const HeroName hero = UpgradeScreenHero::Selected();
    // The price is the current level plus one: at level 2 it is 3 gears, and at level 5 it is 6,
    // which is above kTopLevel and ends the sale below.
    const int cost = owner->CostOf(hero, type);
    const int gears = SavedProgress::GetInt(PrefKeys::Gears);
    // A full track sells nothing, whatever button is still on screen.
    if (gears < cost || cost > UpgradeManager::kTopLevel) return;
    // The gears and the new level land in the stores together, or the screen stays as it was.
    const UpgradesList before = owner->list;
    // SetNewParameter changes the list in memory before the outcome is known, so the last callback
    // puts the copy back.
    const bool saved = Purchase::Make(
        {PrefKeys::Gears},
        [&] {
            SavedProgress::SetInt(PrefKeys::Gears, gears - cost);
            owner->SetNewParameter(type, hero);
        },
        [&] { owner->list = before; });
    if (saved && SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->healSound);
    if (GearsCounter* counter = vm::FindObjectOfType<GearsCounter>()) counter->UpdateCounter();
    if (UpgradeSlots* slots = vm::FindObjectOfType<UpgradeSlots>()) slots->UpdateSlots(hero);
    panel->SetPanelParameters(type);
}
