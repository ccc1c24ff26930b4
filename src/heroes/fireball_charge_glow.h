#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}
class LambertTheWizard;

/// Shows in the world that Lamlin holds a loaded fireball: his wand glows for
/// as long as it is loaded, and a ring on the ground under the pointer shows
/// where a click would send it. Without it the second button seems to do
/// nothing until the player happens to click the ground.
class FireballChargeGlow : public vm::Component {
  public:
    /// Shown while a fireball is loaded (a glow at the wand's tip).
    vm::Ref<vm::GameObject> glow;
    /// Put where the pointer meets the ground while loaded; may be empty.
    vm::Ref<vm::GameObject> aimMarker;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(vm::FieldList<FireballChargeGlow>& f) {
        f.Add("glow", &FireballChargeGlow::glow);
        f.Add("aimMarker", &FireballChargeGlow::aimMarker);
    }

  private:
    void Show(bool loaded);
    void PlaceAimMarker();
    vm::Ref<LambertTheWizard> lamlin_;
    bool loaded_ = false;
};
