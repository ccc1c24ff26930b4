#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Text;
}

/// The heal button: refills the active hero's health from the heals all three
/// heroes share, and shows how many are left.
class HealButton : public vm::Component {
  public:
    vm::Ref<vm::Text> healAmmountText;

    void HealHero();
    void UpdateCounterText();

    void Awake() override;
    void Start() override;

    static void Reflect(vm::FieldList<HealButton>& f);
};
