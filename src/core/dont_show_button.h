#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The intro's don't-show toggle: ticked, the game starts at the title.
class DontShowButton : public vm::Component {
  public:
    /// The tick.
    vm::Ref<vm::GameObject> dontShowImage;

    void SwitchSkipStatus();

    void Awake() override;

    static void Reflect(vm::FieldList<DontShowButton>& f) {
        f.Add("dontShowImage", &DontShowButton::dontShowImage);
    }

  private:
    void ShowTick(bool ticked);
};
