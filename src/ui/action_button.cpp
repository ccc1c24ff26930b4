/*
 * Gives the action buttons one press logic and the parts they display. Pointer events and the
 * polled key both end in OnDown and OnUp, which a derived button implements, and IsFirstButton
 * decides which key and which icon belong to it. The display methods look up their part each time
 * and change nothing when it is absent. A derived class that overrides Awake or Update has to call
 * the base version, or the icons aren't found and the key does nothing.
 */
#include "ui/action_button.h"

#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/bar_display.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/virtual_controls.h"
#include "ui/action_buttons_controller.h"
#include "ui/control_button.h"

VM_REGISTER_COMPONENT(ActionButton, vm::Component)

namespace {
constexpr size_t kIconChild = 0;
constexpr size_t kBlockedIconChild = 2;
}  // namespace

void ActionButton::Reflect(vm::FieldList<ActionButton>& f) {
    f.Add("stub", &ActionButton::stub);
    f.Add("reloadBar", &ActionButton::reloadBar);
    f.Add("piereStubCollor", &ActionButton::piereStubCollor);
    f.Add("alieonorStubColor", &ActionButton::alieonorStubColor);
    f.Add("lambertStubColor", &ActionButton::lambertStubColor);
    f.Add("availiableStubColor", &ActionButton::availiableStubColor);
    f.Add("buttonImage", &ActionButton::buttonImage);
    f.Add("blockImage", &ActionButton::blockImage);
    f.Add("counter", &ActionButton::counter);
}

void ActionButton::Awake() {
    // The colours are assigned again here, so values given to these fields before Awake don't
    // last.
    piereStubCollor = {255, 0, 0, 0.5f};
    alieonorStubColor = {0, 255, 0, 0.5f};
    lambertStubColor = {0, 0, 255, 0.5f};
    availiableStubColor = {0, 0, 0, 0};
    const vm::Transform& t = transform();
    // The count is checked first, so a button with fewer children keeps the references it had; the
    // blocked icon needs at least three.
    if (t.childCount() > kIconChild)
        buttonImage = t.GetChild(kIconChild)->GetComponent<vm::Image>();
    if (t.childCount() > kBlockedIconChild)
        blockImage = &t.GetChild(kBlockedIconChild)->gameObject();
}

void ActionButton::UpdateButtonImage() {
    vm::Image* image = buttonImage.Get();
    const ActionButtonsController* panel = ActionButtonsController::Instance;
    if (!image || !panel || !ActiveHero::Instance) return;
    image->sprite = panel->IconFor(ActiveHero::Instance->GetActiveHeroName(), IsFirstButton());
}

void ActionButton::ShowBlockIcon(bool status) {
    if (vm::GameObject* icon = blockImage.Get()) icon->SetActive(status);
}

void ActionButton::Countdown(int timeLeft) {
    if (vm::Text* text = counter.Get()) text->text = vm::Concat(timeLeft);
}

void ActionButton::SubscribeToHeroes(bool firstAction) {
    // Only the heroes found at this moment are subscribed, so one that appears later stays silent
    // here. All of them drive the same icon and counter.
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) {
        if (firstAction) {
            hero->firstActionBlocked.AddListener(this, &ActionButton::ShowBlockIcon);
            hero->firstActionPercentage.AddListener(this,
                                                    [this](int32_t left) { Countdown(left); });
        } else {
            hero->secondActionBlocked.AddListener(this, &ActionButton::ShowBlockIcon);
            hero->secondActionPercentage.AddListener(this,
                                                     [this](int32_t left) { Countdown(left); });
        }
    }
}

bool ActionButton::ActiveIs(HeroName heroName) {
    return ActiveHero::Instance && ActiveHero::Instance->GetActiveHeroName() == heroName;
}

void ActionButton::SetStubColor(const vm::Color& c) {
    vm::GameObject* overlay = stub.Get();
    if (!overlay) return;
    if (auto* image = overlay->GetComponent<vm::Image>()) image->color = c;
}

vm::Color ActionButton::StubColor() const {
    const vm::GameObject* overlay = stub.Get();
    const auto* image = overlay ? overlay->GetComponent<vm::Image>() : nullptr;
    return image ? image->color : availiableStubColor;
}

void ActionButton::SetBarProgress(float progress) {
    if (vm::BarDisplay* bar = reloadBar.Get()) bar->progress = progress;
}

float ActionButton::BarProgress() const {
    const vm::BarDisplay* bar = reloadBar.Get();
    return bar ? bar->progress : 0.0f;
}

// The count goes 0, 1, 2 as two fingers land, and OnDown runs at the first step alone; OnPointerUp
// counts back and calls OnUp when it reaches 0.
void ActionButton::OnPointerDown(vm::PointerEventData&) {
    // Two fingers on one button make one press.
    if (heldPointers_++ == 0) OnDown();
}

void ActionButton::OnPointerUp(vm::PointerEventData&) {
    // A release without a counted press is ignored; otherwise the count would go below 0 and the
    // next press would be missed.
    if (heldPointers_ == 0) return;
    if (--heldPointers_ == 0) OnUp();
}

void ActionButton::Update() {
    const auto key = IsFirstButton() ? ControlButton::FirstAction : ControlButton::SecondAction;
    // While the game's time stands still (a panel, a help screen, the minimap) a key
    // presses nothing; a press that began in play is still released.
    if (vm::VirtualControls::GetButtonDown(key) && vm::Time::timeScale() > 0) {
        keyHeld_ = true;
        OnDown();
    }
    // The release isn't tied to the time scale, and it is checked after the press, so a tap within
    // one frame still gives OnDown and then OnUp. keyHeld_ drops the release of a key pressed
    // while time stood still.
    if (vm::VirtualControls::GetButtonUp(key) && keyHeld_) {
        keyHeld_ = false;
        OnUp();
    }
}
