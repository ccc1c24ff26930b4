#pragma once
// What follows the controlled hero beyond the HUD. The portrait switch tells each
// one the new hero: the camera points at it, and the scenery fading keeps it in
// view. Each is implemented by the component that owns that behaviour.

namespace vm {
class GameObject;
}

/// The camera that follows the active hero.
class ICameraTargetFollower {
  public:
    virtual ~ICameraTargetFollower() = default;
    virtual void SetCameraTarget(vm::GameObject* target) = 0;
};

/// The scenery that fades out in front of the active hero.
class IHeroFadingFollower {
  public:
    virtual ~IHeroFadingFollower() = default;
    virtual void ChangeHero(vm::GameObject* hero) = 0;
};
