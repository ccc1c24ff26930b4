#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Button;
class MeshRenderer;
}  // namespace vm

/// Dissolves a set of surfaces from whole to gone and then snaps them back whole.
/// Each renderer owns its material, so the list names the renderers whose
/// "_Dissolve" value it drives.
class DissolveTrigger : public vm::Component {
  public:
    std::vector<vm::Ref<vm::MeshRenderer>> listDisolveMaterials;
    /// Dissolve units per second.
    float speed = 0.5f;
    /// Where the dissolve ends.
    float max = 1;
    float currenty = 0;
    /// The "Dissolve" button on screen that starts it, where the level shows one.
    vm::Ref<vm::Button> button;

    void InitDissolveMaterial();
    void ResetEffect();
    void StartDissolveMaterial();
    void SetDissolveValue(float value);
    bool dissolving() const { return dissolving_; }

    void Awake() override;
    static void Reflect(vm::FieldList<DissolveTrigger>& f);

  private:
    vm::Sequence DissolveSequence();
    vm::SequenceHandle running_;
    bool dissolving_ = false;
};
