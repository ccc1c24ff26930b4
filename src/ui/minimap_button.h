#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The minimap's open button on the HUD and its close button on the minimap
/// panel: `opens` says which of the two this one is.
class MinimapButton : public vm::Component {
  public:
    /// The minimap panel.
    vm::Ref<vm::GameObject> miniMap;
    /// What a click passes on: true opens the minimap, false closes it.
    bool opens = true;

    void ActivateMinimap(bool isActive);

    void Awake() override;

    static void Reflect(vm::FieldList<MinimapButton>& f) {
        f.Add("miniMap", &MinimapButton::miniMap);
        f.Add("opens", &MinimapButton::opens);
    }
};
