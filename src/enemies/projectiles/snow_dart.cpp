/*
 * Adds facing, damage and freezing to the straight flight of its base class.
 */
#include "enemies/projectiles/snow_dart.h"

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SnowDart, StraightProjectile)

void SnowDart::SetDirection(vm::Vec3 direction) {
    StraightProjectile::SetDirection(direction);
    // Uses the stored unit vector, so a zero-length argument keeps the former heading.
    transform().SetRotation(vm::LookRotation(projectileDirection));
}

void SnowDart::OnHeroHit(Hero& hero) {
    hero.DecreaseHealth(projectileDamage);
    ProjectileContact::Debuff(DebuffType::Freezed, hero);
}
