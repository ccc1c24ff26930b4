/*
 * Gives the messenger her jump and her speed boost. Jump spends energy, pushes the body and clears
 * isOnGround; IsOnGround later finds the floor, sets the flag again and announces the landing.
 * Accelerate raises the speed and starts a sequence that counts the boost down each frame, until
 * EndAcceleration restores the speed and starts the reload that Update advances. The speed is
 * multiplied and divided by one factor, so start and end must come in pairs.
 */
#include "heroes/alienor_the_messenger.h"

#include "audio/common_hero_sounds.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(AlienorTheMessenger, Hero)

namespace {
// The take-off and landing ring lies flat on the ground.
const vm::Vec3 kJumpCircleEuler{-90, 0, 0};
constexpr float kJumpCircleLifetime = 1;
constexpr int kHelpLevel = 1;
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kLandingRayLift = 0.02f;
}  // namespace

void AlienorTheMessenger::Reflect(vm::FieldList<AlienorTheMessenger>& f) {
    f.Add("isOnGround", &AlienorTheMessenger::isOnGround);
    f.Add("jumpingThreshold", &AlienorTheMessenger::jumpingThreshold);
    f.Add("jumpTimer", &AlienorTheMessenger::jumpTimer);
    f.Add("radius", &AlienorTheMessenger::radius);
    f.Add("jumpCirclePrefab", &AlienorTheMessenger::jumpCirclePrefab);
    f.Add("jumpCircle", &AlienorTheMessenger::jumpCircle);
    f.Add("messengerTrailPrefab", &AlienorTheMessenger::messengerTrailPrefab);
    f.Add("messengerTrail", &AlienorTheMessenger::messengerTrail);
    f.Add("accelerationTime", &AlienorTheMessenger::accelerationTime);
    f.Add("accelerationTimer", &AlienorTheMessenger::accelerationTimer);
    f.Add("isAccelerated", &AlienorTheMessenger::isAccelerated);
    f.Add("accelerationIncrement", &AlienorTheMessenger::accelerationIncrement);
    f.Add("isHelpShown", &AlienorTheMessenger::isHelpShown);
}

void AlienorTheMessenger::Awake() {
    Hero::Awake();
    initialSpeed = kInitialSpeed;
    secondActionReloadTime = kSecondActionReloadTime;
    accelerationTime = kAccelerationTime;
    capsuleCollider = GetComponent<vm::CapsuleCollider>();
    if (vm::CapsuleCollider* capsule = capsuleCollider.Get()) radius = capsule->radius;
}

void AlienorTheMessenger::Start() {
    Hero::Start();
    accelerationTime += static_cast<float>(actionLevel) * accelerationIncrement;
    // Outside the help level the help counts as shown already, so Jump does not request it.
    if (!GameManager::Instance || GameManager::Instance->GetLevel() != kHelpLevel)
        isHelpShown = true;
}

void AlienorTheMessenger::Update() {
    UpdateReload();
    // Space jumps whichever hero is active, as on the desktop builds. A Space let go
    // while a panel has stopped time would otherwise jump the moment play resumes.
    if (vm::Input::GetKeyUp(vm::KeyCode::Space) && vm::Time::timeScale() > 0) {
        // This only clears the animator's flag; the push and the energy cost belong to Jump.
        if (vm::Animator* a = animator.Get()) a->SetBool("IsOnGround", false);
    }
}

void AlienorTheMessenger::UpdateReload() {
    if (!isSecondActionReloading) return;
    secondActionReloadTimer += vm::Time::deltaTime();
    // Worked out before the reset below, so it stays at 1 or a little above when the reload ends:
    // 10.1 of 10 seconds gives 1.01.
    secondActionReloadTimeinPercent = secondActionReloadTimer / secondActionReloadTime;
    if (secondActionReloadTime <= secondActionReloadTimer) {
        isSecondActionReloading = false;
        secondActionReloadTimer = 0;
    }
}

void AlienorTheMessenger::PlayJumpEffect() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->alieonorJump);
    if (!jumpCirclePrefab) return;
    jumpCircle = vm::Instantiate(jumpCirclePrefab, transform().position(),
                                 vm::EulerToQuat(kJumpCircleEuler));
    if (jumpCircle) vm::Destroy(jumpCircle.Get(), kJumpCircleLifetime);
}

void AlienorTheMessenger::Jump(vm::Vec2 directionVector) {
    // This comes before the checks below, so even a refused first jump uses up the help, which
    // then waits for the next landing.
    if (!isHelpShown) {
        isHelpShown = true;
        isEnergyHelpAwaitingLanding = true;
    }
    if (isHalfBlocked || isFullBlocked) return;
    // Checked last because it also spends the energy; a blocked hero must not pay for a jump.
    if (!CheckAndDecreaseFatigue(kJumpCost)) return;
    PlayJumpEffect();
    if (vm::Rigidbody* body = heroRigidbody.Get()) {
        const float forward = kJumpForwardImpulse * actualSpeed;
        body->AddForce({directionVector.x * forward, kJumpUpImpulse, directionVector.y * forward},
                       vm::ForceMode::Impulse);
    }
    isOnGround = false;
    jumpTimer = 0;
}

bool AlienorTheMessenger::IsOnGround() {
    jumpTimer += vm::Time::deltaTime();
    // Just after take-off the rays could still hit the floor and report a landing at once; until
    // the threshold has passed, the flag cleared by Jump is the answer.
    if (!(jumpTimer > jumpingThreshold)) return isOnGround;
    // A body resting on the floor sinks into it by a hair, and a ray that starts
    // inside the floor does not see it: the rays start a little higher and reach
    // just as far below her feet.
    const vm::Vec3 feet = transform().position() + vm::Vec3{0, kLandingRayLift, 0};
    // Four rays at the rim of the capsule let her stand with her centre past an edge: at radius
    // 0.3 and 0.2 over the gap, the opposite ray still hits.
    const vm::Vec3 offsets[] = {{radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}};
    const vm::LayerMask defaultLayers{~(1u << kIgnoreRaycastLayer)};
    bool hit = false;
    for (const vm::Vec3& offset : offsets) {
        if (vm::Physics::Raycast(feet + offset, {0, -1, 0}, kLandingRayLength + kLandingRayLift,
                                 defaultLayers)) {
            hit = true;
            break;
        }
    }
    // A miss does not clear the flag, so walking off a ledge without jumping leaves it as it was.
    if (!hit) return isOnGround;
    // A hit runs the whole landing even with the flag already set, so this method is for calls
    // while she is in the air. The flag goes up before the events, so listeners already see her
    // grounded.
    isOnGround = true;
    PlayJumpEffect();
    alienorOnGround.Invoke();
    if (isEnergyHelpAwaitingLanding) {
        isEnergyHelpAwaitingLanding = false;
        helpRequested.Invoke(HelpType::Energy);
    }
    return true;
}

void AlienorTheMessenger::Accelerate() {
    // A second start during a boost would multiply the speed twice while the end divides it once.
    if (isFullBlocked || isAccelerated) return;
    if (!CheckAndDecreaseFatigue(kAccelerationCost)) return;
    isAccelerated = true;
    initialSpeed *= kAccelerationFactor;
    actualSpeed = initialSpeed;
    if (messengerTrailPrefab) messengerTrail = vm::Instantiate(messengerTrailPrefab, &transform());
    StartSequence(AccelerationSequence());
}

vm::Sequence AlienorTheMessenger::AccelerationSequence() {
    while (isAccelerated) {
        CommonHeroSounds* sounds = commonHeroSounds.Get();
        const vm::Rigidbody* body = heroRigidbody.Get();
        if (sounds && body) {
            const vm::AudioSource* source = sounds->GetAudioSource();
            if (glm::length(body->velocity()) == 0) {
                sounds->FirstActionSoundContinousStop();
            } else if (!source || !source->isPlaying()) {
                sounds->FirstActionSoundContinousPlay();
            }
        }
        accelerationTimer += vm::Time::deltaTime();
        accelerationTimePercentage = accelerationTimer / accelerationTime;
        accelerateTimer.Invoke(accelerationTimePercentage);
        if (accelerationTimer >= accelerationTime) EndAcceleration();
        co_await vm::NextFrame();
    }
}

void AlienorTheMessenger::EndAcceleration() {
    isAccelerated = false;
    accelerationTimer = 0;
    // Undoes the multiplication in Accelerate: with a factor of 1.5, a speed of 4 became 6 and
    // returns to 4. Called without a running boost, it would change her speed for good.
    initialSpeed /= kAccelerationFactor;
    actualSpeed = initialSpeed;
    if (messengerTrail) vm::Destroy(messengerTrail.Get());
    accelerationTimePercentage = 0;
    accelerateTimer.Invoke(1);
    isSecondActionReloading = true;
    if (CommonHeroSounds* sounds = commonHeroSounds.Get()) sounds->FirstActionSoundContinousStop();
}
