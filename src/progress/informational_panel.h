#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "progress/upgrade_cost.h"

namespace vm {
class GameObject;
}

/// The details of the chosen track: its name, its price, and the buy button — or,
/// once the track is full, the notice that it is.
class InformationalPanel : public vm::Component {
  public:
    UpgradeType currentType = UpgradeType::Health;
    vm::Ref<vm::Text> informationalText;
    vm::Ref<UpgradeCost> upgradeCost;
    vm::Ref<vm::GameObject> upgradeOn;
    vm::Ref<vm::GameObject> upgradeOff;

    void SetPanelParameters(UpgradeType type);
    UpgradeType GetCurrentUpgradeType() const { return currentType; }

    void Start() override;

    static void Reflect(vm::FieldList<InformationalPanel>& f) {
        f.Add("currentType", &InformationalPanel::currentType);
        f.Add("informationalText", &InformationalPanel::informationalText);
        f.Add("upgradeCost", &InformationalPanel::upgradeCost);
        f.Add("upgradeOn", &InformationalPanel::upgradeOn);
        f.Add("upgradeOff", &InformationalPanel::upgradeOff);
    }
};
