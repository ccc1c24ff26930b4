#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// Hangs over a river and drops an ice block each time its tile is pressed.
class IceMaker : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    vm::Prefab icePrefab;

    void Start() override;
    void HeroOnButton() override;
    void HeroNotOnButton() override {}
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<IceMaker>& f);

  private:
    int dropped_ = 0;
};
