/*
 * Moves a poison missile along its aimed offset until a hero or a wall stops it. SetDirection must
 * be called after the missile is placed, since it measures from the current position.
 */
#include "enemies/projectiles/poison_missile.h"

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(PoisonMissile, EnemyMissile)

void PoisonMissile::Reflect(vm::FieldList<PoisonMissile>& f) {
    f.Add("speed", &PoisonMissile::speed);
    f.Add("exploisonPrefab", &PoisonMissile::exploisonPrefab);
    f.Add("direction", &PoisonMissile::direction);
}

void PoisonMissile::SetDirection(vm::Vec3 targetPoint) {
    direction = targetPoint - transform().position();
}

void PoisonMissile::FixedUpdate() {
    // The offset's length acts as part of the speed: 10 units away at `speed` 2 gives 20 units per
    // second, reaching the point in 0.5 s.
    transform().SetPosition(transform().position() + direction * speed * vm::Time::deltaTime());
}

void PoisonMissile::OnTriggerEnter(vm::Collider& other) {
    // Keeps a second contact before removal from poisoning or bursting again.
    if (HasEnded()) return;
    if (Hero* hero = ProjectileContact::HeroOf(other)) {
        ProjectileContact::Debuff(DebuffType::Poison, *hero);
        ProjectileContact::Spawn(exploisonPrefab, hero->transform().position());
        End();
    } else if (ProjectileContact::IsWall(other)) {
        ProjectileContact::Spawn(exploisonPrefab, transform().position());
        End();
    }
}
