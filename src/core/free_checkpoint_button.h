#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Image;
}

/// The HUD button that records a checkpoint wherever the heroes stand. Its flag
/// turns to `recordedColor` once a checkpoint is held, so the player sees the press
/// took effect long after the checkpoint label has faded.
class FreeCheckpointButton : public vm::Component {
  public:
    /// The flag on the button (its first child's image when not configured).
    vm::Ref<vm::Image> icon;
    vm::Color recordedColor{1, 0.82f, 0.3f, 1};

    void SaveFreeCheckpoint();

    void Awake() override;

    static void Reflect(vm::FieldList<FreeCheckpointButton>& f);
};
