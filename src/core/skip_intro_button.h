#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
struct AsyncOperation;
}  // namespace vm

/// The intro's skip button: on to the title, behind a loading cover.
class SkipIntroButton : public vm::Component {
  public:
    std::shared_ptr<vm::AsyncOperation> async;
    vm::Ref<vm::GameObject> stubScreen;

    void SkipIntro();

    void Awake() override;
    /// Enter, Space or Esc skip too: a desktop player expects a key to pass a story.
    void Update() override;

    static void Reflect(vm::FieldList<SkipIntroButton>& f) {
        f.Add("stubScreen", &SkipIntroButton::stubScreen);
    }
};
