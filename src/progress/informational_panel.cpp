/*
 * Shows the details of the upgrade track last clicked. Start subscribes to the UpgradePanel and
 * hides this object; each click then runs SetPanelParameters, which fills in the text and price
 * and switches between the two upgrade objects.
 */
#include "progress/informational_panel.h"

#include "core/text_table.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "progress/upgrade_manager.h"
#include "progress/upgrade_panel.h"

VM_REGISTER_COMPONENT(InformationalPanel, vm::Component)

void InformationalPanel::Start() {
    if (UpgradePanel* panel = vm::FindObjectOfType<UpgradePanel>())
        panel->upgradeClicked.AddListener(this, &InformationalPanel::SetPanelParameters);
    gameObject().SetActive(false);
}

void InformationalPanel::SetPanelParameters(UpgradeType type) {
    currentType = type;
    if (vm::Text* t = informationalText.Get())
        t->text = TextTable::Line(vm::Concat("Upgrade", EnumName(type)));
    UpgradeCost* cost = upgradeCost.Get();
    // The cost must be set for this type before it is read on the next line.
    if (cost) cost->SetUpgradeCost(type);
    // A cost above kTopLevel marks a full track. Without a cost component the track counts as not
    // full, and upgradeOn is shown.
    const bool full = cost && cost->GetUpgradeCost() > UpgradeManager::kTopLevel;
    if (vm::GameObject* o = upgradeOff.Get()) o->SetActive(full);
    if (vm::GameObject* o = upgradeOn.Get()) o->SetActive(!full);
}
