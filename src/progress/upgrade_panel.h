#pragma once
#include <string>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The three track buttons of the upgrade screen, tinted in the colour of the hero
/// at the front.
class UpgradePanel : public vm::Component {
  public:
    vm::Color alieonorColor{0, 1, 0, 1};
    vm::Color piereColor{1, 0, 0, 1};
    vm::Color lambertColor{0.45882353f, 0.5686275f, 1, 1};
    vm::Ref<vm::GameObject> informationalPanel;
    /// A track was chosen.
    vm::Event<UpgradeType> upgradeClicked;

    /// "Health", "Energy" or "Action", in any letter case.
    void UpgradeButtonClicked(const std::string& typeString);
    void ChangePanelColor(HeroName heroName);

    void Start() override;

    static void Reflect(vm::FieldList<UpgradePanel>& f) {
        f.Add("informationalPanel", &UpgradePanel::informationalPanel);
    }
};
