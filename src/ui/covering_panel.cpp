/*
 * Disables the lower canvases while the panel is enabled and remembers them in covered_. OnDisable
 * turns just those back on, so a canvas that was already disabled stays that way.
 */
#include "ui/covering_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

VM_REGISTER_COMPONENT(CoveringPanel, vm::Component)

void CoveringPanel::OnEnable() {
    const vm::Canvas* own = GetComponentInParent<vm::Canvas>();
    if (!own) return;
    for (vm::Canvas* canvas : vm::FindObjectsOfType<vm::Canvas>()) {
        const vm::Transform* parent = canvas->transform().parent();
        // The search starts at the parent so that a canvas does not count as its own ancestor.
        const bool nested = parent && parent->gameObject().GetComponentInParent<vm::Canvas>();
        // An equal order is not covered, which also spares the panel's own canvas: at 10 it covers
        // 9 but not 10.
        if (nested || !canvas->enabled() || canvas->sortingOrder >= own->sortingOrder) continue;
        canvas->SetEnabled(false);
        covered_.push_back(canvas);
    }
}

void CoveringPanel::OnDisable() {
    for (const vm::Ref<vm::Canvas>& ref : covered_)
        if (vm::Canvas* canvas = ref.Get()) canvas->SetEnabled(true);
    covered_.clear();
}
