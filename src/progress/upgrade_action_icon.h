#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/sprite.h"

namespace vm {
class Image;
}

/// The picture of the action track: the action of the hero at the front of the plate
/// (Nora's sprint, Piere's hammer, Lamlin's fireball).
class UpgradeActionIcon : public vm::Component {
  public:
    vm::Sprite alieonorSprite, piereSprite, lambertSprite;
    vm::Ref<vm::Image> image;

    void ChangeIcon(HeroName heroName);

    void Start() override;

    static void Reflect(vm::FieldList<UpgradeActionIcon>& f) {
        f.Add("alieonorSprite", &UpgradeActionIcon::alieonorSprite);
        f.Add("piereSprite", &UpgradeActionIcon::piereSprite);
        f.Add("lambertSprite", &UpgradeActionIcon::lambertSprite);
    }
};
