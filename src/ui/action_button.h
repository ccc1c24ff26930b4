#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/pointer_events.h"

namespace vm {
class BarDisplay;
class GameObject;
class Image;
class Text;
}  // namespace vm
class Hero;

/// What the two HUD action buttons share: the icon (child 0), the blocked icon
/// (child 2), a coloured overlay with a bar for running or loaded actions, and a
/// countdown while the hero is blocked. A finger, the mouse, or the button's key
/// or pad button press it alike.
class ActionButton : public vm::Component,
                     public vm::IPointerDownHandler,
                     public vm::IPointerUpHandler {
  public:
    vm::Ref<vm::GameObject> stub;
    vm::Ref<vm::BarDisplay> reloadBar;
    // Channels of 255 are clamped to full by the display: pure colours at half opacity.
    vm::Color piereStubCollor{255, 0, 0, 0.5f};
    vm::Color alieonorStubColor{0, 255, 0, 0.5f};
    vm::Color lambertStubColor{0, 0, 255, 0.5f};
    vm::Color availiableStubColor{0, 0, 0, 0};
    vm::Ref<vm::Image> buttonImage;
    vm::Ref<vm::GameObject> blockImage;
    vm::Ref<vm::Text> counter;

    virtual void OnDown() = 0;
    virtual void OnUp() = 0;
    /// The icon of this button for the active hero.
    void UpdateButtonImage();
    void ShowBlockIcon(bool status);
    void Countdown(int timeLeft);

    void Awake() override;
    void Update() override;
    void OnPointerDown(vm::PointerEventData& e) override;
    void OnPointerUp(vm::PointerEventData& e) override;

    /// The overlay's colour now (transparent without an overlay).
    vm::Color StubColor() const;
    float BarProgress() const;

    static void Reflect(vm::FieldList<ActionButton>& f);

  protected:
    void SetStubColor(const vm::Color& c);
    void SetBarProgress(float progress);
    /// Whether the active hero is this one.
    static bool ActiveIs(HeroName heroName);
    /// Subscribes the blocked icon and the countdown to one action of every hero.
    void SubscribeToHeroes(bool firstAction);
    virtual bool IsFirstButton() const = 0;

  private:
    int heldPointers_ = 0;
    /// A key press went through as a press of this button; its release must follow.
    bool keyHeld_ = false;
};
