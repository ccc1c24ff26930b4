#pragma once
#include "mechanisms/carried_item.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/key_colors.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A coloured jewel. The first hero with free hands who walks into it carries it
/// above its head for good; a hero standing on the rim of its colour with it
/// lights the rim, and with every jewel on its rim at once the jewel doors open.
class JewelKey : public vm::Component, public IMechanismState {
  public:
    JewelColorField color;
    bool isCarried = false;

    JewelColorField GetJewelKey() const { return color; }

    void OnTriggerEnter(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<JewelKey>& f);

  private:
    CarriedItem carrying_;
};
