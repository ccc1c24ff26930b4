/*
 * Turns taps and clicks into cannon shots while the plate reports a hero. HeroOnButton raises
 * isReadyForFire and starts the Aiming loop, which looks at input once a frame; when AimAt finds a
 * point on the level it stores currentTarget, and TurnAndFire then swings the barrel and ends in
 * Fire. The turn, the ball's course and the aim marks are all worked out from currentTarget. turn_
 * holds the latest turn so that a new aim can replace it.
 */
#include "mechanisms/cannon.h"

#include <algorithm>

#include "heroes/fireball.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/storage/platform_info.h"
#include "ui/direction_joystick_script.h"
#include "ui/utility_manager.h"

VM_REGISTER_COMPONENT(Cannon, vm::Component)

namespace {
/// Turned this close, the barrel is there: the turn ends on the exact rotation.
constexpr float kAimedDegrees = 0.01f;

// A null touch asks about the mouse pointer instead. With no UtilityManager nothing counts as
// covered, so the input reaches the cannon.
bool OverUi(const vm::Touch* touch) {
    const UtilityManager* utility = UtilityManager::Instance;
    if (!utility) return false;
    return touch ? utility->isPointerOverUI(*touch) : utility->isPointerOverUI();
}

/// The touch or click that just ended a joystick drag aims nothing.
bool EndsJoystickDrag(vm::Vec2 screen) {
    const DirectionJoystickScript* joystick = DirectionJoystickScript::Instance;
    return joystick && joystick->GetDragPosition() == screen;
}

void SetShown(const vm::Ref<vm::GameObject>& object, bool shown) {
    if (vm::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void Cannon::Reflect(vm::FieldList<Cannon>& f) {
    f.Add("cannonBallPrefab", &Cannon::cannonBallPrefab);
    f.Add("smokePrefab", &Cannon::smokePrefab);
    f.Add("smokePoint", &Cannon::smokePoint);
    f.Add("activePartickle", &Cannon::activePartickle);
    f.Add("barrel", &Cannon::barrel);
    f.Add("mask", &Cannon::mask);
    f.Add("aimLine", &Cannon::aimLine);
    f.Add("aimMark", &Cannon::aimMark);
    f.Add("isReadyForFire", &Cannon::isReadyForFire);
    f.Add("isPlatformPC", &Cannon::isPlatformPC);
    f.Add("currentTarget", &Cannon::currentTarget);
}

void Cannon::Awake() {
    const vm::RuntimePlatform platform = vm::Application::platform();
    // Decided from the running platform, whatever the field held before.
    isPlatformPC =
        platform != vm::RuntimePlatform::Android && platform != vm::RuntimePlatform::IPhonePlayer;
    animator = GetComponent<vm::Animator>();
    SetShown(activePartickle, false);
    SetShown(aimLine, false);
    SetShown(aimMark, false);
}

void Cannon::HeroOnButton() {
    isReadyForFire = true;
    SetShown(activePartickle, true);
    // Each hero on the plate starts a loop; they read the same input and aim alike.
    StartSequence(Aiming());
}

void Cannon::HeroNotOnButton() {
    // Clearing the flag ends each Aiming loop at its next check. turn_ is left alone, which is why
    // a shot under way still comes.
    isReadyForFire = false;
    SetShown(activePartickle, false);
    SetShown(aimLine, false);
    SetShown(aimMark, false);
}

vm::Sequence Cannon::Aiming() {
    while (isReadyForFire) {
        // Touches count only off the desktop. With no finger down this frame, a phone goes on to
        // the mouse test below as well.
        if (vm::Input::touchCount() > 0 && !isPlatformPC) {
            // The touches are tried in order, so when several hit the level the last one sets the
            // target.
            for (int i = 0; i < vm::Input::touchCount(); ++i) {
                const vm::Touch touch = vm::Input::GetTouch(i);
                if (OverUi(&touch) || EndsJoystickDrag(touch.position)) continue;
                if (AimAt(touch.position)) {
                    // Replacing the turn under way drops its shot; otherwise both turns would run
                    // to their end and each fire a ball.
                    if (turn_) StopSequence(turn_);
                    turn_ = StartSequence(TurnAndFire());
                }
            }
        } else if (vm::Input::GetMouseButtonUp(0) && !OverUi(nullptr) &&
                   !EndsJoystickDrag(vm::Input::mousePosition())) {
            if (AimAt(vm::Input::mousePosition())) {
                if (turn_) StopSequence(turn_);
                turn_ = StartSequence(TurnAndFire());
            }
        }
        co_await vm::NextFrame();
    }
}

bool Cannon::AimAt(vm::Vec2 screen) {
    const vm::Camera* camera = vm::Camera::main();
    const vm::GameObject* turning = barrel.Get();
    if (!camera || !turning) return false;
    const vm::Ray ray = camera->ScreenPointToRay(screen);
    vm::RaycastHit hit;
    if (!vm::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, mask,
                              vm::QueryTriggers::Ignore))
        return false;
    // Taking the barrel's own height removes any tilt: the vector from barrel to target has y 0,
    // so the barrel stays level as it aims. A ray that misses returns earlier and leaves the
    // former target, and a turn toward it, as they were.
    currentTarget = {hit.point.x, turning->transform().position().y, hit.point.z};
    ShowAim();
    return true;
}

vm::Sequence Cannon::TurnAndFire() {
    vm::Transform* turning = barrel.Get() ? &barrel.Get()->transform() : nullptr;
    if (!turning) co_return;
    rotateTo = vm::LookRotation(currentTarget - turning->position(), vm::kVecUp);
    while (vm::Angle(turning->rotation(), rotateTo) > kAimedDegrees) {
        // At 150 degrees a second a 0.02 s step turns 3 degrees, so a quarter turn takes 30 steps,
        // about 0.6 s.
        turning->SetRotation(vm::RotateTowards(turning->rotation(), rotateTo,
                                               kTurnDegreesPerSecond * vm::Time::deltaTime()));
        // Tested again before waiting, so the shot comes in the same step that brings the barrel
        // round, not one step later.
        if (vm::Angle(turning->rotation(), rotateTo) <= kAimedDegrees) break;
        co_await vm::NextFixedStep();
    }
    turning->SetRotation(rotateTo);
    Fire();
}

void Cannon::Fire() {
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Bang");
    // Counted before the muzzle is looked up, so the count also rises for a cannon without a
    // smokePoint, which makes neither ball nor smoke.
    ++shots_;
    vm::GameObject* muzzle = smokePoint.Get();
    if (!muzzle) return;
    const vm::Vec3 from = muzzle->transform().position();
    if (cannonBallPrefab) {
        vm::GameObject* ball = vm::Instantiate(cannonBallPrefab, from, vm::Quat{1, 0, 0, 0});
        if (auto* fireball = ball ? ball->GetComponent<Fireball>() : nullptr) {
            // Level at the muzzle's height, whatever the height of the aimed point.
            fireball->SetFireballDirection({currentTarget.x, from.y, currentTarget.z});
            fireball->SetFireballPower(kBallPower);
        }
    }
    if (smokePrefab) {
        // Made at the muzzle, then left in the air where it was made.
        if (vm::GameObject* smoke = vm::Instantiate(smokePrefab, &muzzle->transform()))
            smoke->transform().SetParent(nullptr, true);
    }
}

void Cannon::ShowAim() {
    const vm::GameObject* turning = barrel.Get();
    if (!turning || !isReadyForFire) return;
    const vm::Vec3 base = turning->transform().position();
    // The height comes from the cannon's origin, not from the point hit, so ring and line lie flat
    // even when the tap landed high on a wall.
    const vm::Vec3 ground{currentTarget.x, transform().position().y + 0.03f, currentTarget.z};
    if (vm::GameObject* mark = aimMark.Get()) {
        mark->SetActive(true);
        mark->transform().SetPosition(ground);
    }
    if (vm::GameObject* line = aimLine.Get()) {
        // A thin strip on the ground from under the barrel to the aimed point.
        const vm::Vec3 start{base.x, ground.y, base.z};
        const vm::Vec3 way = ground - start;
        const float length = glm::length(way);
        // A way of no length gives LookRotation no direction, so a target right under the barrel
        // hides the line and leaves only the ring.
        line->SetActive(length > 1e-3f);
        if (length <= 1e-3f) return;
        line->transform().SetPositionAndRotation(start + way * 0.5f, vm::LookRotation(way));
        const vm::Vec3 scale = line->transform().localScale();
        // Centred halfway and stretched along z, which suits a model one unit long: from z 0 to z
        // 4 the centre is at 2 and the z scale is 4. Setting z outright, not multiplying it, keeps
        // repeated aims from adding up.
        line->transform().SetLocalScale({scale.x, scale.y, length});
    }
}

nlohmann::json Cannon::MechanismState() const {
    return {{"ready", isReadyForFire},
            {"turning", static_cast<bool>(turn_)},
            {"target", {currentTarget.x, currentTarget.y, currentTarget.z}},
            {"shots", shots_}};
}
