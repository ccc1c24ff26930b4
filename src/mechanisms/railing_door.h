#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/question_driven.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A portcullis: its leaf `door` rises along the rail at one unit per second to
/// `topHeight` once its question mark is taken (or from the start, when the
/// template sets it moving).
class RailingDoor : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    vm::Ref<vm::GameObject> door;
    bool isMoving = false;
    float topHeight = 7.3f;
    float riseSpeed = 1;
    vm::Vec3 topPoint{0};

    void Start() override;
    void FixedUpdate() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<RailingDoor>& f);

  protected:
    void OnQuestionTaken() override;

  private:
    float startY_ = 0;
};
