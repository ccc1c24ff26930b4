/*
 * Answers what a missile has touched and creates what it leaves behind. The missiles ask HeroOf
 * first and IsWall second, then use Spawn and Debuff for the result. SpawnMissile builds on Spawn
 * and checks the copy before handing it to the shooter.
 */
#include "enemies/projectiles/projectile_contact.h"

#include "enemies/enemy.h"
#include "heroes/debuff_controller.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

Hero* ProjectileContact::HeroOf(const vm::Collider& other) {
    return other.GetComponentInParent<Hero>();
}

bool ProjectileContact::IsWall(const vm::Collider& other) {
    // Triggers and anything attached to a rigid body, such as another missile, do not count as
    // walls.
    if (other.isTrigger || other.attachedRigidbody()) return false;
    if (other.gameObject().layer() == kGroundLayer) return false;
    return !other.GetComponentInParent<Hero>() && !other.GetComponentInParent<Enemy>();
}

vm::GameObject* ProjectileContact::Spawn(const vm::Prefab& prefab, vm::Vec3 position) {
    if (!prefab) return nullptr;
    return vm::Instantiate(prefab, position, vm::Quat{1, 0, 0, 0});
}

vm::GameObject* ProjectileContact::SpawnMissile(const vm::Prefab& prefab, vm::Vec3 position) {
    vm::GameObject* missile = Spawn(prefab, position);
    if (!missile) return nullptr;
    // The collider may sit on a child, but the body must be on the root object.
    const bool hasCollider = missile->GetComponentInChildren<vm::Collider>() != nullptr;
    const bool hasBody = missile->GetComponent<vm::Rigidbody>() != nullptr;
    if (hasCollider && hasBody) return missile;
    const std::string file = prefab.path.ends_with(".json") ? prefab.path : prefab.path + ".json";
    // Only the lacking parts are named: without a body the text reads "a missile needs a
    // Rigidbody; it is not fired".
    vm::Log::Content(file, "/components",
                     vm::Concat("a missile needs", hasCollider ? "" : " a collider;",
                                hasBody ? "" : " a Rigidbody;", " it is not fired"));
    vm::Destroy(missile);
    return nullptr;
}

void ProjectileContact::Debuff(DebuffType type, Hero& hero) {
    // In a level without a controller the debuff is skipped, while the caller's damage still
    // applies.
    if (DebuffController::Instance)
        DebuffController::Instance->InstantiateDebuff(type, &hero.gameObject());
}
