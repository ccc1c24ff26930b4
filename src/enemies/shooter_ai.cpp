/*
 * Sets the shorter sight after the base `Awake`, so the base cannot overwrite it.
 */
#include "enemies/shooter_ai.h"

VM_REGISTER_COMPONENT(ShooterAI, CommonAI)

void ShooterAI::Awake() {
    CommonAI::Awake();
    maxDistanceToCheck = kShooterSight;
}
