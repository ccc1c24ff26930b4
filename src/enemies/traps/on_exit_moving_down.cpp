/*
 * Sinks a platform after a hero's last contact with it ends. Collision events feed the contact
 * counts in heroes_; a leave that StandsOn confirms as a real departure starts Descend, which
 * moves the platform one fixed step at a time. Awake must have stored both end positions before
 * any descent or restore.
 */
#include "enemies/traps/on_exit_moving_down.h"

#include <cmath>

#include "core/checkpoint_manager.h"
#include "enemies/traps/trap_setting.h"
#include "heroes/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(OnExitMovingDown, vm::Component)

namespace {
Hero* HeroIn(const vm::Collision& collision) {
    return collision.gameObject ? collision.gameObject->GetComponentInParent<Hero>() : nullptr;
}
}  // namespace

void OnExitMovingDown::Reflect(vm::FieldList<OnExitMovingDown>& f) {
    f.Add("finalCoordY", &OnExitMovingDown::finalCoordY);
    f.Add("speed", &OnExitMovingDown::GetSpeed, &OnExitMovingDown::SetSpeed);
}

void OnExitMovingDown::SetSpeed(float value) {
    speed = TrapSetting::NotNegative(value, "a sinking speed");
}

void OnExitMovingDown::Awake() {
    initialPosition = transform().position();
    finalPoint = {initialPosition.x, finalCoordY, initialPosition.z};
}

void OnExitMovingDown::Start() {
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->checkpointed.AddListener(this,
                                                              &OnExitMovingDown::Checkpointed);
}

void OnExitMovingDown::OnCollisionEnter(const vm::Collision& collision) {
    if (Hero* hero = HeroIn(collision)) heroes_.Enter(*hero);
}

void OnExitMovingDown::OnCollisionExit(const vm::Collision& collision) {
    Hero* hero = HeroIn(collision);
    // Leave comes first and drops the hero's record even when StandsOn then prevents the descent,
    // so that hero needs a new Enter before it can set the platform off.
    if (hero && heroes_.Leave(*hero) && !StandsOn(*hero)) StartSequence(Descend());
}

bool OnExitMovingDown::StandsOn(const Hero& hero) const {
    // A hero at rest can lose its contact while its body sleeps; it has not stepped off.
    const vm::Vec3 feet = hero.transform().position();
    for (const vm::Collider* collider : gameObject().GetComponentsInChildren<vm::Collider>()) {
        if (collider->isTrigger) continue;
        const vm::Bounds box = collider->bounds();
        const bool over = feet.x >= box.min.x && feet.x <= box.max.x && feet.z >= box.min.z &&
                          feet.z <= box.max.z;
        if (over && feet.y >= box.max.y - kStandTolerance && feet.y <= box.max.y + kStandTolerance)
            return true;
    }
    return false;
}

vm::Sequence OnExitMovingDown::Descend() {
    // The exact comparison can end because MoveTowards lands on its target without overshooting.
    // At speed 1 with steps of 0.02 s, sinking from 0 to -3 takes about 150 steps.
    while (transform().position().y != finalCoordY) {
        transform().SetPosition(vm::MoveTowards(transform().position(), finalPoint,
                                                speed * vm::Time::fixedDeltaTime()));
        co_await vm::NextFixedStep();
    }
}

void OnExitMovingDown::Checkpointed() {
    // A descent still running would pull the platform down again from its restored height.
    StopAllSequences();
    heroes_.Forget();
    transform().SetPosition(initialPosition);
}
