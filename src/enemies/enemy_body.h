#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/render/material.h"

namespace vm {
class GameObject;
class MeshRenderer;
}  // namespace vm

/// What a player sees of an enemy being struck and dying. A blow lights every
/// part of the model white for a moment and knocks the model back a hand's
/// breadth, so a hit reads even on a small screen and even on a ghost; a death
/// lets the fall of the death state play out and then dissolves the body before
/// it is removed. Only the parts under the enemy's "Model" child take part:
/// effects parented to the enemy (a teleport flash) keep their own look.
class EnemyBody {
  public:
    /// Finds the model of the enemy whose root is `root`; an enemy without a
    /// "Model" child shows nothing.
    void Attach(vm::GameObject& root);

    /// The flash and recoil of one blow, run by the enemy.
    vm::Sequence Flash();
    /// Waits `delay` s, then dissolves the model over `seconds`.
    vm::Sequence Dissolve(float delay, float seconds);
    /// Puts the model back as it was before a flash (a new blow starts afresh).
    void Settle();

    /// How strongly the model glows now: 1 at the blow, 0 when settled.
    float flashStrength() const { return flash_; }

    static constexpr float kFlashSeconds = 0.18f;
    static constexpr float kRecoilMetres = 0.14f;
    static constexpr float kRecoilDegrees = 9;
    static constexpr vm::Color kFlashColour{1, 0.95f, 0.85f, 1};

  private:
    struct Part {
        vm::Ref<vm::MeshRenderer> renderer;
        vm::Color emission;
    };
    void Show(float strength);
    void SetDissolve(float amount);

    std::vector<Part> parts_;
    vm::Ref<vm::GameObject> model_;
    vm::Vec3 modelPosition_{0};
    vm::Quat modelRotation_{1, 0, 0, 0};
    float flash_ = 0;
};
