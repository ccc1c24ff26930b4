#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/sprite.h"

namespace vm {
class Image;
class Text;
}  // namespace vm

/// The energy button: refills the active hero's energy from that hero's own
/// stored renewals, and shows the hero's icon and how many renewals are left.
class FatigueButton : public vm::Component {
  public:
    vm::Ref<vm::Image> btnImage;
    vm::Ref<vm::Text> fatigueRenewerAmmountText;
    vm::Sprite alieonorIcon, piereIcon, lambertIcon;

    void RenewFatigue();
    void ChangeImage();
    void UpdateCounterText();

    void Awake() override;

    static void Reflect(vm::FieldList<FatigueButton>& f);
};
