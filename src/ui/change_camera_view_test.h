#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Text;
}

/// A button that flips the stored camera choice between the two camera setups
/// and names the chosen one on its text. The following camera itself keeps its
/// own offsets; the choice is only remembered.
class ChangeCameraViewTest : public vm::Component {
  public:
    void SwitchCamera();

    void Awake() override;
    void Start() override;

    static void Reflect(vm::FieldList<ChangeCameraViewTest>&) {}

  private:
    void Store(int camera, float yOffset, float zOffset);
    vm::Ref<vm::Text> label_;
};
