#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_question_connected.h"
#include "mechanisms/question_color_field.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// A big coloured question mark: only its hero may take it (green Nora, red
/// Piere, blue Lamlin; a neutral one anybody). Taken, it triggers every object of
/// its colour, removes their small marks and disappears.
class Question : public vm::Component, public IMechanismState {
  public:
    QuestionColorField questionColor;
    vm::Prefab pickupPrefab;
    std::vector<vm::Ref<IQuestionConnected>> connectedObjects;
    std::vector<vm::Ref<vm::GameObject>> connectedInformationalQuestions;

    bool taken() const { return taken_; }

    void Start() override;
    void OnTriggerEnter(vm::Collider& other) override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<Question>& f);

  private:
    void Take();
    bool taken_ = false;
};
