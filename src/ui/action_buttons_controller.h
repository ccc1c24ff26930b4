#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/ui/sprite.h"

namespace vm {
class Animator;
class RectTransform;
}  // namespace vm
class Hero;

/// The panel of both action buttons: their icons for the active hero, the
/// blocked icons on a switch, and the one-button layout of the first level,
/// where only Nora and her jump are introduced. A lone button stands where the
/// second one does, at the screen's edge under the thumb, not beside a gap.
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
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<ActionButtonsController>& f);

  private:
    /// Moves the first button to the second one's place while it is alone.
    void PlaceFirstButton();

    vm::Ref<vm::RectTransform> firstRect_, secondRect_;
    vm::Vec2 firstHome_{0}, secondHome_{0};
};
