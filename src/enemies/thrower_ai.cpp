/*
 * Works out where a thrower flees to and which way it looks. SetRunawayPoint stores the flight
 * vector, and RotateTo reads it back when the target is out of sight, so that look direction
 * depends on the last flight computed.
 */
#include "enemies/thrower_ai.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(ThrowerAI, CommonAI)

void ThrowerAI::Reflect(vm::FieldList<ThrowerAI>& f) {
    f.Add("runawayPoint", &ThrowerAI::runawayPoint);
    f.Add("runawayDirection", &ThrowerAI::runawayDirection);
}

void ThrowerAI::Awake() {
    CommonAI::Awake();
    maxDistanceToCheck = kThrowerSight;
}

void ThrowerAI::SetRunawayPoint() {
    const vm::Vec3 own = transform().position();
    const vm::GameObject* target = targetedHero.Get();
    // Without a target it flees the way it faces.
    const vm::Vec3 away =
        target ? own - target->transform().position() : -(transform().rotation() * vm::kVecForward);
    // A hero 3 units away along +x gives a direction of (-20, 0, 0); the hero's distance does not
    // change the length.
    runawayDirection = vm::SafeNormalize(away) * kRunawayDistance;
    runawayPoint = own + runawayDirection;
    runawayPoint.y = own.y;
}

void ThrowerAI::RotateTo() {
    const vm::GameObject* target = targetedHero.Get();
    if (GetBool("isPlayerVisible") && target) {
        lookDirection = target->transform().position() - transform().position();
    } else {
        lookDirection = {-runawayDirection.x, runawayDirection.y, -runawayDirection.z};
    }
    FinishTurnIfAligned(TurnToward(lookDirection, true));
}
