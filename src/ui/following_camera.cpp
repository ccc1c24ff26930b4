/*
 * Keeps the camera at an offset from a target object and within per-level limits. Start picks the
 * first target and jumps straight to it; from then on FixedUpdate moves a share of the remaining
 * way and clamps the outcome. SetCameraTarget merely swaps the reference, so a switch shows up as
 * a glide over the following steps.
 */
#include "ui/following_camera.h"

#include "core/game_manager.h"
#include "heroes/alienor_the_messenger.h"
#include "mechanisms/fade_trigger.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(FollowingCamera, vm::Component)

namespace {
// The play area seen by the camera. Level 2 reaches further left, and the first
// two levels end earlier along z.
constexpr float kLeftBorder = -22.46f;
constexpr float kLeftBorderLevel2 = -28.7f;
constexpr float kRightBorder = 59.85f;
constexpr float kFarBorder = 107.95f;
constexpr float kNearBorder = -7.1f;
constexpr float kFarBorderFirstLevels = 66.09f;

// Without a game manager the level is 0, which gets the general borders.
int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
}
}  // namespace

void FollowingCamera::Reflect(vm::FieldList<FollowingCamera>& f) {
    f.Add("cameraTarget", &FollowingCamera::cameraTarget);
    f.Add("yOffset", &FollowingCamera::yOffset);
    f.Add("zOffset", &FollowingCamera::zOffset);
}

void FollowingCamera::Awake() {
    Instance.Claim(*this);
    // Set here whatever the fields held before, so these numbers win over values loaded earlier.
    yOffset = 11.7f;
    zOffset = 6.3f;
}

void FollowingCamera::Start() {
    // Every level starts with Nora under control.
    if (auto* nora = vm::FindObjectOfType<AlienorTheMessenger>())
        cameraTarget = &nora->gameObject();
    if (vm::GameObject* target = cameraTarget.Get())
        transform().SetPosition(DesiredPosition(target->transform().position()));
    // The scenery fading lays itself along this first line of sight.
    if (auto* fade = vm::FindObjectOfType<FadeTrigger>()) fade->SetPosition();
}

void FollowingCamera::FixedUpdate() {
    vm::GameObject* target = cameraTarget.Get();
    if (!target) return;
    const vm::Vec3 desired = DesiredPosition(target->transform().position());
    // The step shrinks with the distance: from 10 units away the camera moves 1.5, then 1.275 of
    // the remaining 8.5.
    const vm::Vec3 glided = glm::mix(transform().position(), desired, kFollowFactor);
    // Clamping the glided point, not the desired one, lets the camera approach at its normal pace
    // and then rest on the border while the target goes beyond it.
    transform().SetPosition(ApplyBorders(glided, CurrentLevel()));
}

void FollowingCamera::SetCameraTarget(vm::GameObject* target) {
    cameraTarget = target;
}

vm::Vec3 FollowingCamera::DesiredPosition(vm::Vec3 target) const {
    return {target.x, target.y + yOffset, target.z - zOffset};
}

vm::Vec3 FollowingCamera::ApplyBorders(vm::Vec3 p, int level) {
    // The level test comes first because x = -25 is too far left on most levels, where it becomes
    // -22.46, but is allowed on level 2.
    if (level != 2 && p.x <= kLeftBorder)
        p.x = kLeftBorder;
    else if (level == 2 && p.x < kLeftBorderLevel2)
        p.x = kLeftBorderLevel2;
    else if (p.x >= kRightBorder)
        p.x = kRightBorder;

    if (p.z >= kFarBorder)
        p.z = kFarBorder;
    else if (p.z <= kNearBorder)
        p.z = kNearBorder;
    // A second, tighter cut after the general range: z = 80 becomes 66.09 on level 1 and stays 80
    // on level 3.
    if ((level == 1 || level == 2) && p.z > kFarBorderFirstLevels) p.z = kFarBorderFirstLevels;
    return p;
}

void FollowingCamera::OnDestroy() {
    Instance.Release(*this);
}
