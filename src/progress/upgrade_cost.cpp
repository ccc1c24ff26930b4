/*
 * Works out the price of the next level for the selected hero, keeps it in cost and prints it;
 * without an UpgradeManager it is 1, the price at level 0.
 */
#include "progress/upgrade_cost.h"

#include <string>

#include "progress/upgrade_manager.h"
#include "progress/upgrade_screen_hero.h"

VM_REGISTER_COMPONENT(UpgradeCost, vm::Component)

void UpgradeCost::Awake() {
    if (!costText) costText = GetComponent<vm::Text>();
}

void UpgradeCost::SetUpgradeCost(UpgradeType type) {
    const UpgradeManager* owner = UpgradeManager::Instance;
    cost = owner ? owner->CostOf(UpgradeScreenHero::Selected(), type) : 1;
    if (vm::Text* t = costText.Get()) t->text = std::to_string(cost);
}
