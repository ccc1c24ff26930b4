#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "ui/hero_switch_listeners.h"

namespace vm {
class GameObject;
}

/// The main camera: follows the controlled hero from above and behind at a fixed
/// offset, gliding toward it once per physics step, and stays inside the level's
/// borders. Its rotation is whatever the scene gave it.
class FollowingCamera : public vm::Component, public ICameraTargetFollower {
  public:
    static constexpr vm::Singleton<FollowingCamera> Instance{};

    vm::Ref<vm::GameObject> cameraTarget;
    float yOffset = 11.7f;
    float zOffset = 6.3f;

    /// Share of the remaining way covered in one physics step.
    static constexpr float kFollowFactor = 0.15f;

    /// The hero switch hands over the new hero; the camera glides there.
    void SetCameraTarget(vm::GameObject* target) override;

    /// Where the camera wants to be for a target standing at `target`.
    vm::Vec3 DesiredPosition(vm::Vec3 target) const;
    /// Keeps a camera position inside the play area of `level` (y is left alone).
    static vm::Vec3 ApplyBorders(vm::Vec3 position, int level);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<FollowingCamera>& f);
};
