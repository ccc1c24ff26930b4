/*
 * Moves a bolt in a straight line by setting its position each fixed step, and ends it at the
 * first strike. SetDirection stores a unit vector, so after it speed alone sets the pace; the
 * trigger handler spawns the burst, hurts a hero and then ends the bolt.
 */
#include "enemies/traps/trap_projectile.h"

#include "enemies/projectiles/projectile_contact.h"
#include "enemies/traps/trap_setting.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(TrapProjectile, EnemyMissile)

void TrapProjectile::Reflect(vm::FieldList<TrapProjectile>& f) {
    f.Add("speed", &TrapProjectile::GetSpeed, &TrapProjectile::SetSpeed);
    f.Add("damage", &TrapProjectile::damage);
    f.Add("exploisonPrefab", &TrapProjectile::exploisonPrefab);
    f.Add("direction", &TrapProjectile::direction);
}

void TrapProjectile::SetSpeed(float value) {
    speed = TrapSetting::NotNegative(value, "a flight speed");
}

void TrapProjectile::SetDirection(vm::Vec3 newDirection) {
    const float length = glm::length(newDirection);
    // A vector with almost no length has no direction to take, so the old one stays; (0, 0, 4)
    // becomes (0, 0, 1).
    if (length > 1e-6f) direction = newDirection / length;
}

void TrapProjectile::FixedUpdate() {
    transform().SetPosition(transform().position() + direction * vm::Time::deltaTime() * speed);
}

void TrapProjectile::OnTriggerEnter(vm::Collider& other) {
    // One bolt can get several trigger events; later ones must not burst or hurt again.
    if (HasEnded()) return;
    // Sensing zones, bursts and other bolts are nothing a bolt can strike.
    if (other.isTrigger && !ProjectileContact::HeroOf(other)) return;
    ProjectileContact::Spawn(exploisonPrefab, transform().position());
    if (Hero* hero = ProjectileContact::HeroOf(other)) hero->DecreaseHealth(damage);
    End();
}
