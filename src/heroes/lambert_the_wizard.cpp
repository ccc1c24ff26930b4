/*
 * Carries out the wizard's two actions, a timed invisibility and an aimed fireball. Invisibility
 * swaps the material modes recorded in Awake, and a sequence counts the time until
 * SetInvisibility(false) puts them back. A fireball is paid for in ToggleFireball and waits as
 * isFireballCharged until a touch or click sets currentTarget; isFacingToTarget then turns him
 * step by step, and ShootFireball sends the ball to that point. Energy and block flags come from
 * Hero.
 */
#include "heroes/lambert_the_wizard.h"

#include <cmath>

#include "audio/common_hero_sounds.h"
#include "heroes/fireball.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/platform_info.h"
#include "ui/direction_joystick_script.h"
#include "ui/utility_manager.h"

VM_REGISTER_COMPONENT(LambertTheWizard, Hero)

namespace {
void SpawnMark(const vm::Prefab& mark, const vm::Ref<vm::GameObject>& place) {
    vm::GameObject* anchor = place.Get();
    if (mark && anchor) vm::Instantiate(mark, &anchor->transform());
}

vm::MeshRenderer* PartNamed(const std::vector<vm::MeshRenderer*>& parts, std::string_view name) {
    for (vm::MeshRenderer* r : parts) {
        if (r->gameObject().name() == name) return r;
    }
    return nullptr;
}

// The touch that lifted off the joystick lands where its drag ended: it steered,
// it did not aim.
bool IsJoystickRelease(vm::Vec2 screenPoint) {
    const DirectionJoystickScript* joystick = DirectionJoystickScript::Instance;
    // Exact equality without tolerance: a tap one pixel away still counts as aiming.
    return joystick && screenPoint == joystick->GetDragPosition();
}
}  // namespace

void LambertTheWizard::Reflect(vm::FieldList<LambertTheWizard>& f) {
    f.Add("invisibleShader", &LambertTheWizard::invisibleShader);
    f.Add("standartShader", &LambertTheWizard::standartShader);
    f.Add("splashPrefab", &LambertTheWizard::splashPrefab);
    f.Add("splash", &LambertTheWizard::splash);
    f.Add("isFireballCharged", &LambertTheWizard::isFireballCharged);
    f.Add("invisibilityTime", &LambertTheWizard::invisibilityTime);
    f.Add("invisibilityTimer", &LambertTheWizard::invisibilityTimer);
    f.Add("mask", &LambertTheWizard::mask);
    f.Add("fireballPrefab", &LambertTheWizard::fireballPrefab);
    f.Add("emitterTransform", &LambertTheWizard::emitterTransform);
    f.Add("currentTarget", &LambertTheWizard::currentTarget);
    f.Add("ghostSlayerPlace", &LambertTheWizard::ghostSlayerPlace);
    f.Add("antidotePlace", &LambertTheWizard::antidotePlace);
    f.Add("ghostSlayerMarkPrefab", &LambertTheWizard::ghostSlayerMarkPrefab);
    f.Add("antidoteMarkPrefab", &LambertTheWizard::antidoteMarkPrefab);
    f.Add("powerIncrement", &LambertTheWizard::powerIncrement);
    f.Add("isPlatformPC", &LambertTheWizard::isPlatformPC);
}

void LambertTheWizard::Awake() {
    Hero::Awake();
    initialSpeed = kInitialSpeed;
    invisibilityTime = kInvisibilityTime;
    std::vector<vm::MeshRenderer*> parts =
        gameObject().GetComponentsInChildren<vm::MeshRenderer>(true);
    modelParts_.clear();
    // Each part's own mode is stored, since parts may differ and ApplyLook has to give each one
    // back what it had.
    for (vm::MeshRenderer* r : parts) modelParts_.emplace_back(r, r->material.mode);
    skinnedMesh = PartNamed(parts, "Body");
    wandMesh = PartNamed(parts, "Wand");
    if (vm::MeshRenderer* body = skinnedMesh.Get()) standartShader = body->material.mode;
    const vm::RuntimePlatform platform = vm::Application::platform();
    // Every platform other than the two phone ones counts as a PC.
    isPlatformPC =
        platform != vm::RuntimePlatform::Android && platform != vm::RuntimePlatform::IPhonePlayer;
    power = kPower;
}

void LambertTheWizard::Start() {
    Hero::Start();
    // Needs Hero::Start first, which sets actionLevel from the upgrades. An increment of 5 at
    // level 3 adds 15.
    power += powerIncrement * static_cast<float>(actionLevel);
}

void LambertTheWizard::ApplyLook(bool invisible) {
    for (auto& [ref, madeWith] : modelParts_) {
        vm::MeshRenderer* r = ref.Get();
        // A renderer that no longer exists leaves an empty reference and is passed over.
        if (!r) continue;
        r->material.mode = invisible ? invisibleShader : madeWith;
        r->castShadows = !invisible;
    }
}

void LambertTheWizard::ShowSplash() {
    if (!splashPrefab) return;
    splash = vm::Instantiate(splashPrefab, &transform());
    if (splash) vm::Destroy(splash.Get(), kSplashLifetime);
}

void LambertTheWizard::SetInvisibility(bool invisibilityStatus) {
    if (isHalfBlocked || isFullBlocked) return;
    if (CommonHeroSounds* sounds = commonHeroSounds.Get()) sounds->PlayFirstActionSound();
    if (!invisibilityStatus) {
        isInvisible = false;
        ApplyLook(false);
        ShowSplash();
        invisibilityPercentage = 0;
        // Listeners get 1, the value of a completed countdown, even when he is revealed early.
        visibilityTimer.Invoke(1);
        return;
    }
    // Testing isInvisible first keeps a second press from paying again or restarting the timer.
    if (isInvisible || !CheckAndDecreaseFatigue(kInvisibilityCost)) return;
    // Must be set before the sequence starts, because its loop runs only while this is true.
    isInvisible = true;
    ApplyLook(true);
    ShowSplash();
    invisibilityTimer = 0;
    StartSequence(InvisibilitySequence());
}

vm::Sequence LambertTheWizard::InvisibilitySequence() {
    while (isInvisible) {
        invisibilityTimer += vm::Time::deltaTime();
        // Goes up from 0 to 1: 2.5 s into a 10 s invisibility gives 0.25.
        invisibilityPercentage = invisibilityTimer / invisibilityTime;
        visibilityTimer.Invoke(invisibilityPercentage);
        // During a block SetInvisibility returns early and he stays invisible; the call is then
        // repeated each frame until the block is over.
        if (invisibilityTimer >= invisibilityTime) SetInvisibility(false);
        co_await vm::NextFrame();
    }
}

void LambertTheWizard::ChargeFireball(bool chargeStatus) {
    // A full block keeps the charge as it is, loaded or not; a half block has no effect here.
    if (isFullBlocked) return;
    isFireballCharged = chargeStatus;
    fireballLoaded.Invoke(chargeStatus);
}

void LambertTheWizard::ToggleFireball() {
    // Tested before the refund too: ChargeFireball refuses to unload during a full block, so
    // without this line each press would add energy while the ball stayed loaded.
    if (isFullBlocked) return;
    if (isFireballCharged) {
        ChargeFireball(false);
        // A negative cost gives the energy back: at a cost of 20, loading takes 50 down to 30 and
        // unloading returns it to 50. Shooting unloads through ChargeFireball alone and refunds
        // nothing.
        CheckAndDecreaseFatigue(-kFireballCost);
    } else if (CheckAndDecreaseFatigue(kFireballCost)) {
        ChargeFireball(true);
    }
}

bool LambertTheWizard::AimThrough(vm::Vec2 screenPoint) {
    // Comes before the ray test, so even a tap that hits nothing reveals him, unless he is
    // blocked.
    if (isInvisible) SetInvisibility(false);
    const vm::Camera* camera = vm::Camera::main();
    if (!camera) return false;
    const vm::Ray ray = camera->ScreenPointToRay(screenPoint);
    vm::RaycastHit hit;
    if (!vm::Physics::Raycast(ray.origin, ray.direction, hit, kAimDistance, mask,
                              vm::QueryTriggers::Ignore)) {
        return false;
    }
    // Only x and z come from the hit; the fixed height puts targets on one level whether the tap
    // met floor or wall. A miss keeps the previous target.
    currentTarget = {hit.point.x, kTargetHeight, hit.point.z};
    return true;
}

bool LambertTheWizard::ChooseByTouch() {
    const UtilityManager* ui = UtilityManager::Instance;
    for (int i = 0; i < vm::Input::touchCount(); ++i) {
        const vm::Touch touch = vm::Input::GetTouch(i);
        // Skips this touch only, so a thumb on the controls does not stop another finger from
        // aiming.
        if (ui && ui->isPointerOverUI(touch)) continue;
        if (IsJoystickRelease(touch.position)) continue;
        if (AimThrough(touch.position)) return true;
    }
    return false;
}

bool LambertTheWizard::ChooseByPointer() {
    // Aims on release, not on press.
    if (!vm::Input::GetMouseButtonUp(0)) return false;
    const UtilityManager* ui = UtilityManager::Instance;
    const vm::Vec2 pointer = vm::Input::mousePosition();
    if ((ui && ui->isPointerOverUI()) || IsJoystickRelease(pointer)) return false;
    return AimThrough(pointer);
}

bool LambertTheWizard::IsFireballTargetChoosen() {
    // With no touch down, a phone also falls through to the pointer test.
    if (vm::Input::touchCount() > 0 && !isPlatformPC) return ChooseByTouch();
    return ChooseByPointer();
}

bool LambertTheWizard::isFacingToTarget() {
    vm::Transform& t = transform();
    const vm::Vec3 position = t.position();
    // Taking his own height for the target keeps him upright, turning only around the vertical
    // axis.
    const vm::Vec3 toTarget = vm::Vec3{currentTarget.x, position.y, currentTarget.z} - position;
    const float length = glm::length(toTarget);
    const vm::Quat wanted = vm::LookRotation(length > 1e-6f ? toTarget / length : vm::Vec3{0});
    // Each call covers a share of the angle that is left, so he slows down as he nears the target:
    // a share of 0.15 takes 90 degrees to 76.5, then to about 65. Hence the tolerance below.
    t.SetRotation(vm::Slerp(t.rotation(), wanted, kTurnFactor));
    // A quaternion and its negative are the same rotation, so the sign is dropped. The limit of 1
    // stops a rounding error from making acos return NaN. The dot product gives the half angle:
    // 0.707 means 45, so 90 degrees remain.
    const float cosHalf =
        std::min(1.0f, std::abs(glm::dot(glm::normalize(t.rotation()), glm::normalize(wanted))));
    const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
    return degrees <= kFacingToleranceDegrees;
}

void LambertTheWizard::ShootFireball() {
    if (!fireballPrefab) return;
    const vm::Transform* emitter = emitterTransform.Get();
    const vm::Vec3 from = emitter ? emitter->position() : transform().position();
    vm::GameObject* spawned = vm::Instantiate(fireballPrefab, from, vm::Quat{1, 0, 0, 0});
    if (!spawned) return;
    if (Fireball* fireball = spawned->GetComponent<Fireball>()) {
        // Receives the target point itself, not a unit direction.
        fireball->SetFireballDirection(currentTarget);
        fireball->fireballPower = power;
    }
}

// Reached through Hero::SetGhostSlayer(true); without a prefab or a place no mark appears.
void LambertTheWizard::SetGhostSlayerMark() {
    SpawnMark(ghostSlayerMarkPrefab, ghostSlayerPlace);
}

void LambertTheWizard::SetAntidoteMark() {
    SpawnMark(antidoteMarkPrefab, antidotePlace);
}
