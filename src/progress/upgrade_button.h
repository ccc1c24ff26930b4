#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The purchase button of the chosen track: the price in gears buys one level for
/// the hero at the front. Too few gears buy nothing.
class UpgradeButton : public vm::Component {
  public:
    void Upgrade();

    void Awake() override;

    static void Reflect(vm::FieldList<UpgradeButton>&) {}
};
