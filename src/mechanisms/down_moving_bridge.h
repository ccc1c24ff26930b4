#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/question_driven.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A bridge that sinks into place while its gears turn, once its question mark
/// is taken. It stops exactly at `bottomPositionY` (0 in a template means -0.15).
class DownMovingBridge : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    float rotationSpeed = 90;
    float downSpeed = 0.5f;
    float bottomPositionY = 0;
    std::vector<vm::Ref<vm::GameObject>> gears;
    bool isMoving = false;

    void Awake() override;
    void FixedUpdate() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<DownMovingBridge>& f);

  protected:
    void OnQuestionTaken() override;

  private:
    float startY_ = 0;
};
