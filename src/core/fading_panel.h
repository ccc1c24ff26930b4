#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

namespace vm {
class GameObject;
class Image;
}  // namespace vm

/// A cover that fades out as the scene opens and then goes away.
class FadingPanel : public vm::Component {
  public:
    vm::Ref<vm::GameObject> panel;
    /// Opacity lost per second.
    float fadingSpeed = 1;
    vm::Ref<vm::Image> image;
    float alpha = 1;

    void Awake() override;

    static void Reflect(vm::FieldList<FadingPanel>& f);

  private:
    vm::Sequence Fade();
};
