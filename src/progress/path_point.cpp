/*
 * Keeps one platform's look and its answer to a tap in step with two flags, isBlocked and
 * isUnlockable. Awake records the standing point and the original material, the Set methods then
 * grey parts of the platform, and HideUnlockableMark clears both flags again. Choose reads the
 * flags to pick between the skip panel, no reaction, and currentLevelEvent, which hands the level
 * to its listeners.
 */
#include "progress/path_point.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "progress/gears_controller.h"
#include "progress/partickles_on_map.h"
#include "progress/set_completed_level.h"
#include "progress/skip_level_button.h"
#include "progress/stars_controller.h"

VM_REGISTER_COMPONENT(PathPoint, vm::Component)

namespace {
constexpr float kTapEffectHeight = 4;
constexpr float kTapEffectScale = 1.2f;
constexpr float kMarkHeight = 1;

void GiveMaterial(vm::GameObject& object, const vm::Material& material) {
    for (vm::MeshRenderer* r : object.GetComponentsInChildren<vm::MeshRenderer>(true))
        r->material = material;
}
}  // namespace

void PathPoint::Reflect(vm::FieldList<PathPoint>& f) {
    f.Add("level", &PathPoint::level);
    f.Add("blockedMaterial", &PathPoint::blockedMaterial);
    f.Add("platformRenderer", &PathPoint::platformRenderer);
    f.Add("starsHolder", &PathPoint::starsHolder);
    f.Add("gearsHolder", &PathPoint::gearsHolder);
    f.Add("unlockablePrefab", &PathPoint::unlockablePrefab);
    f.Add("isBlocked", &PathPoint::isBlocked);
    f.Add("isUnlockable", &PathPoint::isUnlockable);
}

void PathPoint::Awake() {
    vm::Transform& t = transform();
    // The first child, when there is one, marks where the pawn stands; otherwise the platform's
    // own position serves.
    pathPosition = t.childCount() > 0 ? t.GetChild(0)->position() : t.position();
    if (!platformRenderer) platformRenderer = GetComponent<vm::MeshRenderer>();
    // Must be taken before any greying, because HideUnlockableMark puts this material back.
    if (vm::MeshRenderer* r = platformRenderer.Get()) unblockedMaterial = r->material;
}

void PathPoint::GreyPlatformAndStars() {
    if (vm::MeshRenderer* r = platformRenderer.Get()) r->material = blockedMaterial;
    if (vm::GameObject* stars = starsHolder.Get()) GiveMaterial(*stars, blockedMaterial);
}

void PathPoint::SetBlocked() {
    isBlocked = true;
    GreyPlatformAndStars();
}

void PathPoint::SetUnlockable() {
    isUnlockable = true;
    // A second call finds lockableCircle set and adds no second mark.
    if (!lockableCircle && unlockablePrefab) {
        lockableCircle = vm::Instantiate(unlockablePrefab, &transform());
        if (vm::GameObject* mark = lockableCircle.Get())
            mark->transform().SetLocalPosition({0, kMarkHeight, 0});
    }
    GreyPlatformAndStars();
}

void PathPoint::HideUnlockableMark() {
    isBlocked = false;
    isUnlockable = false;
    // Only the platform's own material is restored; the stars keep what they were given.
    if (vm::MeshRenderer* r = platformRenderer.Get()) r->material = unblockedMaterial;
    if (vm::GameObject* mark = lockableCircle.Get()) mark->SetActive(false);
}

void PathPoint::GreyChild(const vm::Ref<vm::GameObject>& holder, int index) {
    vm::GameObject* h = holder.Get();
    // The cast turns a negative index into a huge one, so this one test rejects both ends, and a
    // holder with fewer than three children is no error.
    if (!h || static_cast<size_t>(index) >= h->transform().childCount()) return;
    GiveMaterial(h->transform().GetChild(index)->gameObject(), blockedMaterial);
}

void PathPoint::SetCollectedGears() {
    const GearsController* gears = GearsController::Instance;
    // Levels count from 1 and rows from 0, so level 5 reads row 4; the range test keeps the row
    // between 0 and kLevelCount - 1.
    if (!gears || level < 1 || level > kLevelCount) return;
    for (int column = 0; column < 3; ++column) {
        if (gears->GetMultidimensional()[level - 1][column]) GreyChild(gearsHolder, column);
    }
}

void PathPoint::SetStars() {
    const StarsController* stars = StarsController::Instance;
    for (int star = 0; star < 3; ++star) {
        // Without a StarsController all three stars go grey, whereas SetCollectedGears leaves the
        // gears alone when its controller is absent.
        if (!stars || !stars->IsStarEarned(level, star)) GreyChild(starsHolder, star);
    }
}

void PathPoint::Choose() {
    // Tested before isBlocked, and it returns before the event, so an unlockable platform opens
    // the skip panel and does not send the pawn walking.
    if (isUnlockable) {
        if (SetCompletedLevel* map = vm::FindObjectOfType<SetCompletedLevel>())
            map->SkipPanelActive(true);
        if (SkipLevelButton* skip = vm::FindObjectOfType<SkipLevelButton>(true))
            skip->SetLevelToSkip(level);
        return;
    }
    if (isBlocked) return;
    currentLevelEvent.Invoke(level);
    if (ParticklesOnMap::Instance && ParticklesOnMap::Instance->circlePrefab) {
        vm::GameObject* ring =
            vm::Instantiate(ParticklesOnMap::Instance->circlePrefab, &transform());
        ring->transform().SetLocalPosition({0, kTapEffectHeight, 0});
        ring->transform().SetLocalScale(vm::Vec3(kTapEffectScale));
    }
}
