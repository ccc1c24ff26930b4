/*
 * Walks the pawn along the map one platform at a time until it reaches the chosen level. A
 * platform's currentLevelEvent calls MoveTo, which sets the goal and starts Walk for a single
 * step; Walk ends by calling MoveTo again, so the two alternate until currentLevel equals
 * destinationLevel. pathPoints must be in level order, since PlatformOf finds a platform by its
 * index.
 */
#include "progress/pawn.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "progress/load_level_panel.h"
#include "progress/map_camera.h"
#include "progress/path_point.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(Pawn, vm::Component)

void Pawn::Reflect(vm::FieldList<Pawn>& f) {
    f.Add("speed", &Pawn::speed);
    f.Add("pathPoints", &Pawn::pathPoints);
    f.Add("currentLevel", &Pawn::currentLevel);
    f.Add("destinationLevel", &Pawn::destinationLevel);
    f.Add("isMoving", &Pawn::isMoving);
}

void Pawn::Start() {
    source = GetComponent<vm::AudioSource>();
    if (pathPoints.empty()) {
        std::vector<PathPoint*> found = vm::FindObjectsOfType<PathPoint>(true);
        std::sort(found.begin(), found.end(),
                  [](const PathPoint* a, const PathPoint* b) { return a->level < b->level; });
        for (PathPoint* p : found) pathPoints.emplace_back(p);
    }
    for (const vm::Ref<PathPoint>& ref : pathPoints) {
        if (PathPoint* p = ref.Get()) p->currentLevelEvent.AddListener(this, &Pawn::MoveTo);
    }
    const int stored = SavedProgress::GetInt(PrefKeys::CurrentLevel);
    currentLevel = 1;
    // A stored 0 means no level was kept, and a level beyond the list gives null; both leave the
    // pawn where it stands, at level 1.
    if (PathPoint* p = stored != 0 ? PlatformOf(stored) : nullptr) {
        transform().SetPosition(p->GetPathPosition());
        currentLevel = stored;
    }
    destinationLevel = currentLevel;
    if (MapCamera* camera = vm::FindObjectOfType<MapCamera>()) camera->SnapToPawn();
}

PathPoint* Pawn::PlatformOf(int level) const {
    if (level < 1 || static_cast<size_t>(level) > pathPoints.size()) return nullptr;
    return pathPoints[level - 1].Get();
}

void Pawn::MoveTo(int level) {
    LoadLevelPanel* panel = LoadLevelPanel::Instance;
    if (panel) panel->SetActive(false);
    destinationLevel = level;
    // A new choice during a step changes only where the walk ends: the pawn first
    // reaches the platform it is heading for, and arrives nowhere before it stands there.
    if (walking_) return;
    if (level == currentLevel) {
        // Stored only where the walk ends, so platforms passed on the way are not saved.
        SavedProgress::SetInt(PrefKeys::CurrentLevel, currentLevel);
        if (panel) {
            panel->SetActive(true);
            panel->SetLoadingLevel(currentLevel);
        }
        return;
    }
    direction = level > currentLevel ? 1 : -1;
    PathPoint* next = PlatformOf(currentLevel + direction);
    if (!next) return;
    // currentLevel names the platform ahead from the moment a step starts. Going from 2 to 5 it
    // becomes 3 at once; a tap on 1 meanwhile lets the pawn reach 3 and then turn back through 2.
    currentLevel = next->GetLevel();
    currentPathPoint = next->GetPathPosition();
    walk_ = StartSequence(Walk());
}

vm::Sequence Pawn::Walk() {
    walking_ = true;
    isMoving = true;
    if (vm::AudioSource* s = source.Get()) s->Play();
    for (;;) {
        const vm::Vec3 here = transform().position();
        const vm::Vec3 toGo = currentPathPoint - here;
        const float left = glm::length(toGo);
        const float step = speed * vm::Time::deltaTime();
        // At speed 8 and a 0.02 second frame, step is 0.16: with 2 units left the pawn covers 0.08
        // of the way, with 0.1 left it lands exactly. This also keeps a zero distance out of the
        // division below.
        if (left <= step) {
            transform().SetPosition(currentPathPoint);
            break;
        }
        transform().SetPosition(here + toGo * (step / left));
        co_await vm::NextFixedStep();
    }
    if (vm::AudioSource* s = source.Get()) s->Stop();
    isMoving = false;
    // Must be cleared before MoveTo, which would otherwise return early and leave the walk
    // unfinished.
    walking_ = false;
    MoveTo(destinationLevel);
}
