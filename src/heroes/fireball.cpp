/*
 * Moves a fireball in a straight line and settles what a contact does. SetFireballDirection fixes
 * the direction, FixedUpdate advances along it, and OnCollisionEnter damages, alerts and explodes
 * as the thing hit requires.
 */
#include "heroes/fireball.h"

#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "enemies/skeleton_arms.h"
#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(Fireball, vm::Component)

void Fireball::Reflect(vm::FieldList<Fireball>& f) {
    f.Add("fireballSpeed", &Fireball::fireballSpeed);
    f.Add("direction", &Fireball::direction);
    f.Add("fireballPower", &Fireball::fireballPower);
    f.Add("exploisonPrefab", &Fireball::exploisonPrefab);
}

void Fireball::SetFireballDirection(vm::Vec3 groundPoint) {
    const vm::Vec3 way = groundPoint - transform().position();
    const float length = glm::length(way);
    // Kept at unit length so that fireballSpeed alone sets the pace. A point at the ball's own
    // position gives no direction, and dividing by its length would spoil the vector, so the old
    // direction stays.
    if (length > 1e-6f) direction = way / length;
}

void Fireball::FixedUpdate() {
    // At the default speed of 10, a step of 0.02 seconds moves the ball 0.2 units.
    const vm::Vec3 next =
        transform().position() + direction * fireballSpeed * vm::Time::deltaTime();
    if (vm::Rigidbody* body = GetComponent<vm::Rigidbody>()) {
        body->MovePosition(next);
    } else {
        transform().SetPosition(next);
    }
}

void Fireball::OnCollisionEnter(const vm::Collision& collision) {
    if (exploded_ || !collision.gameObject) return;
    vm::GameObject& other = *collision.gameObject;
    if (Enemy* enemy = other.GetComponentInParent<Enemy>()) {
        if (auto* arms = other.GetComponentInParent<SkeletonArms>()) {
            arms->DestroyArms();
            // Leaves before exploded_ is set, so the ball lives on and can still hit what stands
            // behind the arms.
            return;
        }
        // Ghosts burn only when Lamlin has drunk the ghost-slayer potion, whoever fired.
        const LambertTheWizard* lamlin = vm::FindObjectOfType<LambertTheWizard>();
        const bool canHurtGhosts = lamlin && lamlin->IsGhostSlayer();
        if (!enemy->IsGhost() || canHurtGhosts) enemy->DecreaseHealth(fireballPower);
        // Told of the hit even when a ghost took no damage from it.
        if (CommonAI* ai = enemy->GetComponent<CommonAI>()) ai->AttackedByWizard();
    }
    exploded_ = true;
    if (exploisonPrefab)
        vm::Instantiate(exploisonPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    vm::Destroy(&gameObject());
}

void Fireball::OnBecameInvisible() {
    vm::Destroy(&gameObject());
}
