#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

/// The price of the next level of the chosen track, for the hero at the front.
class UpgradeCost : public vm::Component {
  public:
    vm::Ref<vm::Text> costText;
    int cost = 1;

    void SetUpgradeCost(UpgradeType type);
    int GetUpgradeCost() const { return cost; }

    void Awake() override;

    static void Reflect(vm::FieldList<UpgradeCost>& f) {
        f.Add("costText", &UpgradeCost::costText);
        f.Add("cost", &UpgradeCost::cost);
    }
};
