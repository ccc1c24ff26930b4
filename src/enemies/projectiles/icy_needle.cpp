/*
 * Flies a needle in a straight line and applies its effect on contact. SetDirection stores a unit
 * vector, Start turns the model along it, and each physics step moves it by `speed`. A wall or
 * leaving view ends the flight.
 */
#include "enemies/projectiles/icy_needle.h"

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(IcyNeedle, EnemyMissile)

void IcyNeedle::Reflect(vm::FieldList<IcyNeedle>& f) {
    f.Add("speed", &IcyNeedle::speed);
    f.Add("power", &IcyNeedle::power);
    f.Add("direction", &IcyNeedle::direction);
}

void IcyNeedle::SetDirection(vm::Vec3 targetPoint) {
    const vm::Vec3 way = targetPoint - transform().position();
    const float length = glm::length(way);
    // A target at the needle's own position gives no direction; the old one stays and a division
    // by zero is avoided.
    if (length > 1e-6f) direction = way / length;
}

void IcyNeedle::Start() {
    EnemyMissile::Start();
    // The turn is made once, so aiming after Start changes the path but not the facing.
    transform().SetRotation(vm::LookRotation(direction));
}

void IcyNeedle::FixedUpdate() {
    transform().SetPosition(transform().position() + direction * speed * vm::Time::deltaTime());
}

void IcyNeedle::OnTriggerEnter(vm::Collider& other) {
    if (HasEnded()) return;
    if (Hero* hero = ProjectileContact::HeroOf(other)) {
        ProjectileContact::Debuff(DebuffType::Freezed, *hero);
        hero->DecreaseHealth(power);
    } else if (ProjectileContact::IsWall(other)) {
        End();
    }
}

void IcyNeedle::OnBecameInvisible() {
    End();
}
