#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// Gives the level's heroes, exit points and gears their flat minimap icons on
/// the first frame, so the level data and the templates need not carry them.
/// Icons live on a layer that only the minimap camera draws.
class MinimapIcons : public vm::Component {
  public:
    /// One per hero, in the order of the hero names.
    std::vector<vm::Prefab> heroIcons;
    vm::Prefab exitIcon;
    vm::Prefab gearIcon;

    void Start() override;

    static void Reflect(vm::FieldList<MinimapIcons>& f) {
        f.Add("heroIcons", &MinimapIcons::heroIcons);
        f.Add("exitIcon", &MinimapIcons::exitIcon);
        f.Add("gearIcon", &MinimapIcons::gearIcon);
    }

  private:
    void Attach(const vm::Prefab& icon, vm::GameObject& owner) const;
};
