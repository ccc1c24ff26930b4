/*
 * Steers a bomb to a fixed point and bursts it there, on a hero or on a wall. Both the flight and
 * the trigger go through Burst, which spawns the explosion and ends the missile.
 */
#include "enemies/projectiles/snow_bomb.h"

#include "enemies/projectiles/projectile_contact.h"
#include "heroes/hero.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SnowBomb, EnemyMissile)

void SnowBomb::Reflect(vm::FieldList<SnowBomb>& f) {
    f.Add("speed", &SnowBomb::speed);
    f.Add("exploisonPrefab", &SnowBomb::exploisonPrefab);
    f.Add("finalPoint", &SnowBomb::finalPoint);
}

void SnowBomb::FixedUpdate() {
    if (HasEnded()) return;
    const vm::Vec3 here = transform().position();
    const vm::Vec3 way = finalPoint - here;
    const float left = glm::length(way);
    const float step = speed * vm::Time::deltaTime();
    // Arrival is tested before moving, so the bomb cannot overshoot: at speed 6 and a 0.02 s step
    // it covers 0.12 units, and with 0.1 left it lands exactly on the point.
    if (left <= step) {
        transform().SetPosition(finalPoint);
        Burst(finalPoint);
        return;
    }
    // Here `left` exceeds a positive `step`, so the division is never by zero.
    if (step > 0) transform().SetPosition(here + way / left * step);
}

void SnowBomb::OnTriggerEnter(vm::Collider& other) {
    if (HasEnded()) return;
    if (Hero* hero = ProjectileContact::HeroOf(other)) {
        ProjectileContact::Debuff(DebuffType::Freezed, *hero);
        Burst(hero->transform().position());
    } else if (ProjectileContact::IsWall(other)) {
        Burst(transform().position());
    }
}

void SnowBomb::Burst(vm::Vec3 where) {
    ProjectileContact::Spawn(exploisonPrefab, where);
    End();
}
