#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}
class PathPoint;

/// Opens the map's platforms by the progress: every level up to one past the
/// highest completed is open, the one after it can be bought, the rest are blocked.
class SetCompletedLevel : public vm::Component {
  public:
    /// The panel that asks whether to pay for the next level.
    vm::Ref<vm::GameObject> skipPanel;
    std::vector<vm::Ref<PathPoint>> pathPoints;

    /// Which state a platform of `level` takes with `completed` levels behind the player.
    enum class PlatformState { Open, Unlockable, Blocked };
    static PlatformState StateOf(int level, int completed);

    void UpdatePathPoints();
    /// Plays the panel sound and shows or hides the skip panel.
    void SkipPanelActive(bool isActive);
    const std::vector<vm::Ref<PathPoint>>& GetPathPoints() const { return pathPoints; }

    void Start() override;

    static void Reflect(vm::FieldList<SetCompletedLevel>& f) {
        f.Add("skipPanel", &SetCompletedLevel::skipPanel);
    }
};
