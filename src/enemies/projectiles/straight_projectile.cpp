/*
 * Carries a projectile along a fixed unit direction and sorts what it touches. Heroes are passed
 * to OnHeroHit, where a derived class decides the effect, and the flight goes on; a wall or
 * leaving view ends it.
 */
#include "enemies/projectiles/straight_projectile.h"

#include "enemies/projectiles/projectile_contact.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(StraightProjectile, EnemyMissile)

void StraightProjectile::Reflect(vm::FieldList<StraightProjectile>& f) {
    f.Add("projectileDamage", &StraightProjectile::projectileDamage);
    f.Add("projectileDirection", &StraightProjectile::projectileDirection);
    f.Add("speed", &StraightProjectile::speed);
}

void StraightProjectile::SetDirection(vm::Vec3 direction) {
    const float length = glm::length(direction);
    // Normalising keeps the pace at `speed`: (0, 0, 4) is stored as (0, 0, 1). A near-zero vector
    // is ignored.
    if (length > 1e-6f) projectileDirection = direction / length;
}

void StraightProjectile::Update() {
    transform().SetPosition(transform().position() +
                            projectileDirection * speed * vm::Time::deltaTime());
}

void StraightProjectile::OnTriggerEnter(vm::Collider& other) {
    // Once ended, the projectile can no longer hurt a hero during its last frame.
    if (HasEnded()) return;
    if (Hero* hero = ProjectileContact::HeroOf(other)) {
        OnHeroHit(*hero);
    } else if (ProjectileContact::IsWall(other)) {
        End();
    }
}

void StraightProjectile::OnBecameInvisible() {
    End();
}
