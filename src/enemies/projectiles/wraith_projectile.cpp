/*
 * Hurts the hero, leaves the burst where the bolt is and only then ends the bolt, so the position
 * is read while the shot is still in play.
 */
#include "enemies/projectiles/wraith_projectile.h"

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(WraithProjectile, StraightProjectile)

void WraithProjectile::Reflect(vm::FieldList<WraithProjectile>& f) {
    f.Add("exploisonPrefab", &WraithProjectile::exploisonPrefab);
}

void WraithProjectile::OnHeroHit(Hero& hero) {
    hero.DecreaseHealth(projectileDamage);
    ProjectileContact::Spawn(exploisonPrefab, transform().position());
    End();
}
