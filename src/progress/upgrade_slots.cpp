/*
 * Lights one mark per owned level for the three tracks, at Start for the hero in front and again
 * on each heroChanged; UpgradeButton also calls UpdateSlots after a purchase.
 */
#include "progress/upgrade_slots.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progress/upgrade_manager.h"
#include "ui/active_hero_trigger.h"

VM_REGISTER_COMPONENT(UpgradeSlots, vm::Component)

namespace {
void Light(const std::vector<vm::Ref<vm::GameObject>>& slots, int level) {
    for (size_t i = 0; i < slots.size(); ++i) {
        // At level 3 the marks 0, 1 and 2 are on and the rest off. The cast keeps the comparison
        // signed, so a negative level would light none.
        if (vm::GameObject* o = slots[i].Get()) o->SetActive(static_cast<int>(i) < level);
    }
}
}  // namespace

void UpgradeSlots::Start() {
    if (ActiveHeroTrigger* t = vm::FindObjectOfType<ActiveHeroTrigger>()) {
        t->heroChanged.AddListener(this, &UpgradeSlots::UpdateSlots);
        UpdateSlots(t->GetActiveHeroName());
    }
}

void UpgradeSlots::UpdateSlots(HeroName heroName) {
    const UpgradeManager* owner = UpgradeManager::Instance;
    if (!owner) return;
    Light(healthSlots, owner->LevelOf(heroName, UpgradeType::Health));
    Light(energySlots, owner->LevelOf(heroName, UpgradeType::Energy));
    Light(actionSlots, owner->LevelOf(heroName, UpgradeType::Action));
}
