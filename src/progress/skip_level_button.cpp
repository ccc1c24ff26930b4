#include "progress/skip_level_button.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/path_point.h"
#include "progress/purchase.h"
#include "progress/saved_progress.h"
#include "progress/set_completed_level.h"
#include "ui/gears_counter.h"

VM_REGISTER_COMPONENT(SkipLevelButton, vm::Component)

void SkipLevelButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SkipLevel(); });
}

void SkipLevelButton::SkipLevel() {
    const int gears = SavedProgress::GetInt(PrefKeys::Gears);
    if (gears < kSkipCost) return;
    // Only the one level past the open ones is for sale: a second press for a level
    // already paid for (or a stale choice) must not take the gears again.
    const int completed = SavedProgress::GetInt(PrefKeys::CompletedLevel);
    if (SetCompletedLevel::StateOf(levelToSkip, completed) !=
        SetCompletedLevel::PlatformState::Unlockable)
        return;
    // The gears and the opened level are saved together, or the level stays for sale.
    const bool saved = Purchase::Make({PrefKeys::Gears, PrefKeys::CompletedLevel}, [&] {
        SavedProgress::SetInt(PrefKeys::Gears, gears - kSkipCost);
        SavedProgress::SetInt(PrefKeys::CompletedLevel, completed + 1);
    });
    if (GearsCounter* counter = vm::FindObjectOfType<GearsCounter>()) counter->UpdateCounter();
    if (!saved) return;
    for (PathPoint* p : vm::FindObjectsOfType<PathPoint>(true)) {
        if (p->level == levelToSkip) p->HideUnlockableMark();
    }
    SetCompletedLevel* map = vm::FindObjectOfType<SetCompletedLevel>();
    if (!map) return;
    map->UpdatePathPoints();
    map->SkipPanelActive(false);
}
