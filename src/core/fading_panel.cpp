/*
 * Covers the scene with an opaque panel in Awake, then lowers its image's opacity frame by frame
 * in a sequence and destroys it at the end.
 */
#include "core/fading_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

VM_REGISTER_COMPONENT(FadingPanel, vm::Component)

void FadingPanel::Reflect(vm::FieldList<FadingPanel>& f) {
    f.Add("panel", &FadingPanel::panel);
    f.Add("fadingSpeed", &FadingPanel::fadingSpeed);
    f.Add("image", &FadingPanel::image);
    f.Add("alpha", &FadingPanel::alpha);
}

void FadingPanel::Awake() {
    vm::GameObject* cover = panel.Get();
    if (!cover) return;
    cover->SetActive(true);
    image = cover->GetComponent<vm::Image>();
    // The loop in Fade runs only while this is above 0, so a leftover 0 would remove the cover at
    // once. The fade itself starts from the image's own opacity: from 1 at a speed of 0.5 it takes
    // two real seconds.
    alpha = 1;
    StartSequence(Fade());
}

vm::Sequence FadingPanel::Fade() {
    while (alpha > 0) {
        if (vm::Image* i = image.Get()) {
            // Real time: the level's first help screen stops the game's time, and the level
            // must already show behind it.
            alpha = i->color.a - fadingSpeed * vm::Time::unscaledDeltaTime();
            i->color.a = alpha;
        } else {
            alpha = 0;
        }
        co_await vm::NextFrame();
    }
    if (vm::GameObject* cover = panel.Get()) vm::Destroy(cover);
}
