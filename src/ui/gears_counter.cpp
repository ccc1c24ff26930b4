/*
 * Polls the stored gear count every frame and rewrites the label when it differs from the number
 * shown. A rise also restarts a clock that drives the label's size and colour, while a fall just
 * changes the number.
 */
#include "ui/gears_counter.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(GearsCounter, vm::Component)

void GearsCounter::Start() {
    if (vm::Text* text = counterText.Get()) {
        // ShowPop computes from these resting values, so repeated pops cannot add up.
        restSize_ = text->fontSize;
        restColor_ = text->color;
    }
    UpdateCounter();
}

void GearsCounter::UpdateCounter() {
    shown_ = SavedProgress::GetInt(PrefKeys::Gears);
    if (vm::Text* text = counterText.Get()) text->text = vm::Concat(shown_);
}

void GearsCounter::Update() {
    const int owned = SavedProgress::GetInt(PrefKeys::Gears);
    if (owned != shown_) {
        // Compared before UpdateCounter overwrites shown_.
        const bool rose = owned > shown_;
        UpdateCounter();
        if (rose) popClock_ = 0;
    }
    if (popClock_ < 0) return;
    popClock_ += vm::Time::unscaledDeltaTime();
    // ShowPop still runs once after the clock is reset; its amount is then 0, which restores the
    // resting look.
    if (popClock_ >= popTime) popClock_ = -1;
    ShowPop();
}

float GearsCounter::popAmount() const {
    if (popClock_ < 0 || popTime <= 0) return 0;
    // Half a sine wave: with popTime 0.35 the peak of 1 comes at 0.175 seconds.
    return std::sin(3.14159265f * std::min(popClock_ / popTime, 1.0f));
}

void GearsCounter::ShowPop() {
    vm::Text* text = counterText.Get();
    if (!text) return;
    const float a = popAmount();
    text->fontSize = restSize_ * (1 + popScale * a);
    text->color = vm::Color::Lerp(restColor_, popColor, a);
}
