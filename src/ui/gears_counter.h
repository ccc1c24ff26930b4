#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Text;
}

/// Shows how many gears the player owns, read from the store each time. When
/// the count rises (a gear picked up, a gear dropped by an enemy) the number
/// pops: it swells and flashes for a moment, so the pickup is felt on the HUD.
class GearsCounter : public vm::Component {
  public:
    vm::Ref<vm::Text> counterText;
    /// How much bigger the number gets at the height of the pop.
    float popScale = 0.6f;
    /// Seconds of the pop, in real time: it plays out while a panel pauses the game.
    float popTime = 0.35f;
    vm::Color popColor{1, 0.85f, 0.3f, 1};

    void UpdateCounter();
    /// 0 at rest, rising to 1 and back during a pop.
    float popAmount() const;

    void Start() override;
    void Update() override;

    static void Reflect(vm::FieldList<GearsCounter>& f) {
        f.Add("counterText", &GearsCounter::counterText);
        f.Add("popScale", &GearsCounter::popScale);
        f.Add("popTime", &GearsCounter::popTime);
        f.Add("popColor", &GearsCounter::popColor);
    }

  private:
    void ShowPop();
    int shown_ = 0;
    float popClock_ = -1;  // below 0: no pop
    float restSize_ = 0;
    vm::Color restColor_{1, 1, 1, 1};
};
