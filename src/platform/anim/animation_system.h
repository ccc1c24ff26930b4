#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace vm {

class Animator;
class AnimatorController;
class Engine;

/// Loads controllers (once per engine) and drives every animator: per-frame ones
/// after Update, physics-step ones inside each fixed step, in creation order.
class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    /// The parsed controller at a resource path ("Controllers/Nora"); null with
    /// `error` set (and the error logged once) when it is missing or broken.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path,
                                                             std::string* error = nullptr);

    /// Called by an animator when it starts; destroyed animators drop out by themselves.
    void Add(Animator& animator);

    void OnFixedAnimation() override;
    void OnFrameAnimation() override;

  private:
    struct Cached {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
    };
    void UpdateAll(bool physicsStep, float dt);

    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::unordered_map<std::string, Cached> controllers_;
};

}  // namespace vm
