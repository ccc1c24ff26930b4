/*
 * Keeps the panel of two action buttons in step with the hero in play: their icons, their block
 * icons and where the first button stands. Awake records both buttons' home positions, and
 * LateUpdate then places the first button from them. CheckButtonsQuantity moves nothing itself; it
 * sets an animator flag, and the placement follows from whether the second button is active. The
 * image and block methods look the buttons up below this object and hand the work to them.
 */
#include "ui/action_buttons_controller.h"

#include "core/game_manager.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/first_action_button.h"
#include "ui/second_action_button.h"

VM_REGISTER_COMPONENT(ActionButtonsController, vm::Component)

namespace {
constexpr int kOneButtonLevel = 1;
}

void ActionButtonsController::Reflect(vm::FieldList<ActionButtonsController>& f) {
    f.Add("alieonorJumpSprite", &ActionButtonsController::alieonorJumpSprite);
    f.Add("alieonorAccelerationSprite", &ActionButtonsController::alieonorAccelerationSprite);
    f.Add("lambertInvisibilitySprite", &ActionButtonsController::lambertInvisibilitySprite);
    f.Add("lambertFireballSprite", &ActionButtonsController::lambertFireballSprite);
    f.Add("piereHitSprite", &ActionButtonsController::piereHitSprite);
    f.Add("piereAccelerationSprite", &ActionButtonsController::piereAccelerationSprite);
    f.Add("animator", &ActionButtonsController::animator);
}

void ActionButtonsController::Awake() {
    Instance.Claim(*this);
    animator = GetComponent<vm::Animator>();
    auto* first = GetComponentInChildren<FirstActionButton>(true);
    auto* second = GetComponentInChildren<SecondActionButton>(true);
    if (first) firstRect_ = first->GetComponent<vm::RectTransform>();
    if (second) secondRect_ = second->GetComponent<vm::RectTransform>();
    // The homes have to be read here, before LateUpdate first moves anything; later, the first
    // button could already stand in the second one's place.
    if (firstRect_) firstHome_ = firstRect_->anchoredPosition;
    if (secondRect_) secondHome_ = secondRect_->anchoredPosition;
}

void ActionButtonsController::LateUpdate() {
    // After the animator: its states show and hide the second button.
    PlaceFirstButton();
}

void ActionButtonsController::PlaceFirstButton() {
    vm::RectTransform* first = firstRect_.Get();
    vm::RectTransform* second = secondRect_.Get();
    // With either button missing nothing moves, so a home still at its zero default is not
    // applied.
    if (!first || !second) return;
    const bool alone = !second->gameObject().activeSelf();
    // Written from the stored homes rather than as an offset, so repeating it each frame changes
    // nothing. With homes at x = -300 and -100, the first button stands at -100 while alone and
    // returns to -300 once the second is active.
    first->anchoredPosition = alone ? secondHome_ : firstHome_;
}

void ActionButtonsController::OnDestroy() {
    Instance.Release(*this);
}

// Hands out a reference to one of this component's own sprite fields, so it must not be kept
// longer than the panel lives.
const vm::Sprite& ActionButtonsController::IconFor(HeroName hero, bool firstButton) const {
    switch (hero) {
        case HeroName::PiereTheBlacksmith:
            return firstButton ? piereHitSprite : piereAccelerationSprite;
        case HeroName::LambertTheWizard:
            return firstButton ? lambertInvisibilitySprite : lambertFireballSprite;
        case HeroName::AlieonorTheMessenger:
            break;
    }
    // Alieonor's case breaks out to here, and so would a value outside the enum, which gives the
    // function a result on every path.
    return firstButton ? alieonorJumpSprite : alieonorAccelerationSprite;
}

void ActionButtonsController::CheckButtonsQuantity(Hero* hero) {
    // Tells Nora by the object's class, not by its HeroName; a null hero counts as not Nora, and a
    // missing GameManager as not the first level. Both clear the flag.
    const bool isNora = hero && dynamic_cast<AlienorTheMessenger*>(hero) != nullptr;
    const bool firstLevel =
        GameManager::Instance && GameManager::Instance->GetLevel() == kOneButtonLevel;
    if (vm::Animator* a = animator.Get()) a->SetBool("isOneActiveButton", isNora && firstLevel);
}

void ActionButtonsController::UpdateButtonsImages() {
    if (auto* first = GetComponentInChildren<FirstActionButton>(true)) first->UpdateButtonImage();
    if (auto* second = GetComponentInChildren<SecondActionButton>(true))
        second->UpdateButtonImage();
}

void ActionButtonsController::UpdateBlockedImages(bool isHalfBlocked, bool isFullBlocked,
                                                  Hero* hero) {
    bool first = false;
    bool second = false;
    // A full block wins when both flags are set. With neither set, both icons are passed false,
    // which withdraws what was shown for the hero before.
    if (isFullBlocked) {
        first = second = true;
    } else if (isHalfBlocked) {
        // Piere's half block takes his run; the others' takes their first action.
        const bool piere = hero && hero->GetHeroName() == HeroName::PiereTheBlacksmith;
        // A null hero is treated like those other than Piere: its half block falls on the first
        // button.
        second = piere;
        first = !piere;
    }
    if (auto* b = GetComponentInChildren<FirstActionButton>(true)) b->ShowBlockIcon(first);
    if (auto* b = GetComponentInChildren<SecondActionButton>(true)) b->ShowBlockIcon(second);
}
