/*
 * Sets the look of the platforms from one stored number, the highest completed level. Start
 * collects the platforms, and UpdatePathPoints takes each one's state from StateOf before applying
 * its gears and stars. SkipPanelActive is a separate entry, called by PathPoint::Choose for an
 * unlockable platform.
 */
#include "progress/set_completed_level.h"

#include "data/save_records.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progress/panel_sound.h"
#include "progress/path_point.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(SetCompletedLevel, vm::Component)

SetCompletedLevel::PlatformState SetCompletedLevel::StateOf(int level, int completed) {
    // With 3 completed, levels 1 to 4 are open, 5 is unlockable and 6 onward is blocked. Once
    // kLevelCount is completed, every level is open.
    if (level <= completed + 1 || completed > kLevelCount - 1) return PlatformState::Open;
    if (level == completed + 2 && completed < kLevelCount - 1) return PlatformState::Unlockable;
    return PlatformState::Blocked;
}

void SetCompletedLevel::Start() {
    pathPoints.clear();
    for (PathPoint* p : vm::FindObjectsOfType<PathPoint>(true)) pathPoints.emplace_back(p);
    UpdatePathPoints();
}

void SetCompletedLevel::UpdatePathPoints() {
    const int completed = SavedProgress::GetInt(PrefKeys::CompletedLevel);
    for (const vm::Ref<PathPoint>& ref : pathPoints) {
        PathPoint* p = ref.Get();
        if (!p) continue;
        switch (StateOf(p->level, completed)) {
            case PlatformState::Unlockable:
                p->SetUnlockable();
                break;
            case PlatformState::Blocked:
                p->SetBlocked();
                break;
            // Nothing is reset here: an open platform keeps the look it has, and
            // HideUnlockableMark is what clears an earlier mark.
            case PlatformState::Open:
                break;
        }
        p->SetCollectedGears();
        p->SetStars();
    }
}

void SetCompletedLevel::SkipPanelActive(bool isActive) {
    PanelSound::Play();
    if (vm::GameObject* panel = skipPanel.Get()) panel->SetActive(isActive);
}
