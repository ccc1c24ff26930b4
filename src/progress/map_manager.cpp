/*
 * Prepares the map when its scene opens and turns taps into platform choices. Awake first brings
 * stored progress into range, then grants the first supplies and gears and sets time, quality and
 * music. From then on, Update passes each released click or ended touch to ChooseAt, which ignores
 * points over the interface and casts a ray to find the PathPoint to choose.
 */
#include "progress/map_manager.h"

#include <algorithm>
#include <limits>

#include "audio/intro_music_script.h"
#include "data/save_records.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/ui_system.h"
#include "progress/gears_controller.h"
#include "progress/path_point.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(MapManager, vm::Component)

void MapManager::KeepProgressInRange() {
    const auto keep = [](const char* key, int low, int high) {
        const int stored = SavedProgress::GetInt(key);
        const int kept = std::clamp(stored, low, high);
        // A value already in range is neither logged nor written again.
        if (kept == stored) return;
        vm::Log::Content("prefs.json", vm::Concat("/int/", key),
                         vm::Concat("expected a whole number from ", low, " to ", high, ", got ",
                                    stored, "; it is kept as ", kept));
        SavedProgress::SetInt(key, kept);
    };
    // A stored -2, for example, is reported and becomes 0. Zero is allowed for both levels, and
    // LoadLevelPanel reads a current level of 0 as level 1.
    keep(PrefKeys::CompletedLevel, 0, kLevelCount);
    keep(PrefKeys::CurrentLevel, 0, kLevelCount);
    keep(PrefKeys::Gears, 0, std::numeric_limits<int>::max());
}

void MapManager::Awake() {
    KeepProgressInRange();
    GearsController::GrantFirstSupplies();
    // A time scale left over from an earlier scene would carry on here.
    vm::Time::SetTimeScale(1);
    vm::QualitySettings::SetQualityLevel(kQualityPreset);
    if (IntroMusicScript::Instance) IntroMusicScript::Instance->PlayMusic();
    GearsController::GrantFirstGears();
}

PathPoint* MapManager::PlatformAt(vm::Vec2 screenPoint) {
    const vm::Camera* camera = vm::Camera::main();
    if (!camera) return nullptr;
    const vm::Ray ray = camera->ScreenPointToRay(screenPoint);
    vm::RaycastHit hit;
    if (!vm::Physics::Raycast(ray.origin, ray.direction, hit)) return nullptr;
    // The collider may sit on a child of the platform, so the search goes up the parents. A hit on
    // anything else gives null.
    return hit.gameObject ? hit.gameObject->GetComponentInParent<PathPoint>() : nullptr;
}

void MapManager::ChooseAt(vm::Vec2 screenPoint) {
    const vm::UiSystem* ui = vm::Engine::Current().GetSystem<vm::UiSystem>();
    // Without this check, a tap on a button would also choose the platform behind it.
    if (ui && ui->IsPointerOverUi(screenPoint)) return;
    if (PathPoint* platform = PlatformAt(screenPoint)) platform->Choose();
}

void MapManager::Update() {
    // A release chooses, as a press alone does not: a drag that began on a button
    // and ended on the map must not walk the pawn.
    if (vm::Input::GetMouseButtonUp(0)) ChooseAt(vm::Input::mousePosition());
    // Each finger lifted in this frame is handled on its own, at the point where it ended.
    for (int i = 0; i < vm::Input::touchCount(); ++i) {
        const vm::Touch touch = vm::Input::GetTouch(i);
        if (touch.phase == vm::TouchPhase::Ended) ChooseAt(touch.position);
    }
}
