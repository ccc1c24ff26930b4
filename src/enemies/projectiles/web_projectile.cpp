/*
 * Takes the damage its shooter set from the hero it touches, then blocks that hero for
 * `blockTime`; nothing here calls `End`, so the hit itself does not stop the web.
 */
#include "enemies/projectiles/web_projectile.h"

#include "heroes/hero.h"

VM_REGISTER_COMPONENT(WebProjectile, StraightProjectile)

void WebProjectile::Reflect(vm::FieldList<WebProjectile>& f) {
    f.Add("isFullBlockedProjectile", &WebProjectile::isFullBlockedProjectile);
    f.Add("blockTime", &WebProjectile::blockTime);
}

void WebProjectile::OnHeroHit(Hero& hero) {
    hero.DecreaseHealth(projectileDamage);
    if (isFullBlockedProjectile) {
        hero.IsFullBlocked(blockTime);
    } else {
        hero.IsHalfBlocked(blockTime);
    }
}
