#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A button of a menu scene that goes to another scene: by name, or to the level
/// the map's pawn stands at ("CurrentLevel", 1 when never set).
class MenuButton : public vm::Component {
  public:
    std::string sceneName = "MapScene";
    bool toCurrentLevel = false;

    /// The scene a click goes to.
    std::string Target() const;
    void Press();

    void Awake() override;

    static void Reflect(vm::FieldList<MenuButton>& f) {
        f.Add("sceneName", &MenuButton::sceneName);
        f.Add("toCurrentLevel", &MenuButton::toCurrentLevel);
    }
};
