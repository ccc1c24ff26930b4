#pragma once
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The five marks of each track, lit up to the level the hero at the front has.
class UpgradeSlots : public vm::Component {
  public:
    std::vector<vm::Ref<vm::GameObject>> healthSlots;
    std::vector<vm::Ref<vm::GameObject>> energySlots;
    std::vector<vm::Ref<vm::GameObject>> actionSlots;

    void UpdateSlots(HeroName heroName);

    void Start() override;

    static void Reflect(vm::FieldList<UpgradeSlots>& f) {
        f.Add("healthSlots", &UpgradeSlots::healthSlots);
        f.Add("energySlots", &UpgradeSlots::energySlots);
        f.Add("actionSlots", &UpgradeSlots::actionSlots);
    }
};
