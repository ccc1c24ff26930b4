/*
 * An enemy with its own numbers that calls Death directly on touching the deadly layer, whatever
 * its health.
 */
#include "enemies/stone_golem.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(StoneGolem, Enemy)

void StoneGolem::Awake() {
    Enemy::Awake();
    SetNumbers({100, 50, 4, 6.5f});
}

void StoneGolem::OnCollisionEnter(const vm::Collision& collision) {
    if (collision.layer != kDeadlyLayer || IsDead()) return;
    if (vm::Collider* own = GetComponent<vm::Collider>()) own->SetEnabled(false);
    // With its collider off and its body kinematic, neither contacts nor forces move the golem
    // while it dies.
    if (vm::Rigidbody* body = GetComponent<vm::Rigidbody>()) body->isKinematic = true;
    Death();
}
