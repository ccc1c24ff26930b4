#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

namespace vm {
struct Touch;
}

/// Tells input code that reads the screen itself (aiming, the cannon) whether a
/// tap landed on the HUD, so a press on a button is not also a tap on the world.
class UtilityManager : public vm::Component {
  public:
    static constexpr vm::Singleton<UtilityManager> Instance{};

    /// Any UI element under the pointer's current position.
    bool isPointerOverUI() const;
    /// Any UI element under the touch's position.
    bool isPointerOverUI(const vm::Touch& touch) const;
    /// The folder of the preferences and the save files.
    std::string GetSavePath() const;

    void Awake() override;
    void OnDestroy() override;
};
