#pragma once
#include <vector>

#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace vm {
class Collider;
class GameObject;
}  // namespace vm
class CommonHeroAI;
class PiereTheBlacksmith;

/// On Piere's attack state: each entry is one paid attack. The hammer strikes
/// `swingFrequency` seconds of game time after the entry (however slowly a frozen
/// Piere's animation plays), hitting every enemy within 2.5 m in a cone of
/// `fieldOfViewAngle` either side of his facing. He turns with the joystick but
/// does not walk while attacking.
class PiereAttackBehaviour : public vm::StateMachineBehaviour {
  public:
    std::vector<vm::Ref<vm::Collider>> enemyColliders;
    vm::Ref<vm::GameObject> self;
    vm::Ref<PiereTheBlacksmith> piereScript;
    vm::LayerMask layerMask;
    float fieldOfViewAngle = kFieldOfViewAngle;
    float timer = 0;
    vm::Ref<vm::GameObject> prefabLocation;
    vm::Ref<CommonHeroAI> heroAI;
    bool isSwinged = false;
    float swingFrequency = kSwingFrequency;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kFieldOfViewAngle = 65;
    static constexpr float kSwingFrequency = 0.45f;
    static constexpr float kSwingRadius = 2.5f;
    /// Hit markers further than this from the hammer's height are not used.
    static constexpr float kHitHeightTolerance = 100;
    static constexpr float kFrozenPlayback = 0.5f;

  private:
    void Swing();
    /// Strikes one collider; false when it was skeleton arms, which end the swing.
    bool Strike(PiereTheBlacksmith& piere, vm::Collider& collider);
    bool IsInFront(const PiereTheBlacksmith& piere, const vm::GameObject& target) const;
};
