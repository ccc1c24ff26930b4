#pragma once
// The pieces a question mark shows, hides or sets going, besides its doors.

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

/// Hidden for the rest of the level once its question mark is taken.
class QuestionConnectedOffObject : public vm::Component,
                                   public QuestionDriven,
                                   public IMechanismState {
  public:
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<QuestionConnectedOffObject>& f);

  protected:
    void OnQuestionTaken() override;
};

/// A machine that wakes: it plays its trigger sound and shows its lightning sphere.
class TechQuestionTrigger : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    vm::Ref<vm::GameObject> lightningSphere;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<TechQuestionTrigger>& f);

  protected:
    void OnQuestionTaken() override;
};

/// A set of lightnings shown together.
class SplitLightningSysytem : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    std::vector<vm::Ref<vm::GameObject>> lightnings;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<SplitLightningSysytem>& f);

  protected:
    void OnQuestionTaken() override;
};
