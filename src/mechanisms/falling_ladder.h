#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/question_driven.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
class HingeJoint;
}  // namespace vm

/// A ladder held up on a hinge: its question mark switches the hinge motor on and
/// it falls across the gap, turning its winches until it lies down (its local
/// rotation quaternion reaches x 0.45).
class FallingLadder : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    static constexpr float kFallenQuaternionX = 0.45f;

    std::vector<vm::Ref<vm::GameObject>> rotatingObjects;
    float rotationSpeed = 90;
    vm::Ref<vm::HingeJoint> ladder;
    bool isFalling = false;

    void Awake() override;
    void Update() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<FallingLadder>& f);

  protected:
    void OnQuestionTaken() override;
};
