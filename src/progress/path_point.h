#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
class MeshRenderer;
}  // namespace vm

/// A level's platform on the map: open, unlockable for gears, or blocked, with the
/// level's three stars and three gears standing on it.
class PathPoint : public vm::Component {
  public:
    int level = 1;
    vm::Material blockedMaterial;
    vm::Ref<vm::MeshRenderer> platformRenderer;
    vm::Ref<vm::GameObject> starsHolder;
    vm::Ref<vm::GameObject> gearsHolder;
    vm::Prefab unlockablePrefab;
    vm::Ref<vm::GameObject> lockableCircle;
    vm::Material unblockedMaterial;
    vm::Vec3 pathPosition{0};
    bool isBlocked = false;
    bool isUnlockable = false;
    /// The platform was chosen; carries its level.
    vm::Event<int> currentLevelEvent;
    vm::Event<PathPoint*> tryingToSkipLevel;

    void SetBlocked();
    void SetUnlockable();
    void HideUnlockableMark();
    /// Greys the gears still to be collected.
    void SetCollectedGears();
    /// Greys the stars not yet earned.
    void SetStars();
    vm::Vec3 GetPathPosition() const { return pathPosition; }
    int GetLevel() const { return level; }
    /// The player released a press on the platform.
    void Choose();

    void Awake() override;

    static void Reflect(vm::FieldList<PathPoint>& f);

  private:
    void GreyPlatformAndStars();
    /// Gives the mesh of child `index` of `holder` the grey material.
    void GreyChild(const vm::Ref<vm::GameObject>& holder, int index);
};
