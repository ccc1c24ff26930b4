#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/ui/sprite.h"

namespace vm {
class Animator;
}
class Hero;

/// The panel of both action buttons: their icons for the active hero, the
/// blocked icons on a switch, and the one-button layout of the first level,
/// where only Nora and her jump are introduced.
class ActionButtonsController : public vm::Component {
  public:
    static constexpr vm::Singleton<ActionButtonsController> Instance{};

    vm::Sprite alieonorJumpSprite, alieonorAccelerationSprite, lambertInvisibilitySprite,
        lambertFireballSprite, piereHitSprite, piereAccelerationSprite;
    vm::Ref<vm::Animator> animator;

    /// Sets "isOneActiveButton" exactly for Nora on level 1.
    void CheckButtonsQuantity(Hero* hero);
    void UpdateButtonsImages();
    void UpdateBlockedImages(bool isHalfBlocked, bool isFullBlocked, Hero* hero);
    /// The icon of the first or the second button for a hero.
    const vm::Sprite& IconFor(HeroName hero, bool firstButton) const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<ActionButtonsController>& f);
};
