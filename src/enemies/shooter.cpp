/*
 * Spawns a projectile at the muzzle, gives it the shooter's damage and aims it by kind. Each
 * `Awake` runs its base first and then writes its own numbers, so the most derived class has the
 * last word.
 */
#include "enemies/shooter.h"

#include "enemies/projectiles/projectile_contact.h"
#include "enemies/projectiles/web_projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(Shooter, Enemy)
VM_REGISTER_COMPONENT(MightySpider, Shooter)
VM_REGISTER_COMPONENT(WraithMage, Shooter)

void Shooter::Reflect(vm::FieldList<Shooter>& f) {
    f.Add("projectilePrefab", &Shooter::projectilePrefab);
    f.Add("projectileLocation", &Shooter::projectileLocation);
    f.Add("spitPower", &Shooter::spitPower);
}

void Shooter::Shoot(vm::Vec3 target) {
    const vm::GameObject* muzzleObject = projectileLocation.Get();
    // Without a muzzle object the shot starts at the shooter's own position.
    const vm::Vec3 muzzle =
        muzzleObject ? muzzleObject->transform().position() : transform().position();
    vm::GameObject* shot = ProjectileContact::SpawnMissile(projectilePrefab, muzzle);
    if (!shot) return;
    // A web is a `StraightProjectile` too, so it must be tested first or it would be aimed level
    // like the others.
    if (auto* web = shot->GetComponent<WebProjectile>()) {
        web->SetDamage(spitPower);
        web->SetDirection(target - muzzle);
        return;
    }
    // Taking the muzzle's height removes the vertical part: from (0, 2, 0) at a target (3, 0, 4)
    // the direction is (3, 0, 4), not (3, -2, 4).
    const vm::Vec3 levelAim{target.x, muzzle.y, target.z};
    auto* straight = shot->GetComponent<StraightProjectile>();
    if (!straight) return;
    straight->SetDamage(spitPower);
    straight->SetDirection(levelAim - muzzle);
}

void Shooter::Awake() {
    Enemy::Awake();
    SetNumbers({30, 4, 1, 10});
    spitPower = 4.5f;
}

void MightySpider::Awake() {
    Shooter::Awake();
    SetNumbers({70, 13.5f, 2, 5});
    spitPower = 13.5f;
}

void WraithMage::Awake() {
    Shooter::Awake();
    SetNumbers({60, 20, 7, 10});
    spitPower = 15;
}
