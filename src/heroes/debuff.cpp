/*
 * Runs the clock of a timed effect: once SetHero has bound a hero, a physics step adds to the
 * timer, calls the subclass's Debuffing and ends the debuff when its time is up.
 */
#include "heroes/debuff.h"

#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

VM_REGISTER_COMPONENT(Debuff, vm::Component)

void Debuff::Reflect(vm::FieldList<Debuff>& f) {
    f.Add("debuffTime", &Debuff::debuffTime);
    f.Add("timer", &Debuff::timer);
    f.Add("hero", &Debuff::hero);
    f.Add("heroScript", &Debuff::heroScript);
}

void Debuff::SetHero(vm::GameObject* heroObject) {
    hero = heroObject;
    heroScript = heroObject ? heroObject->GetComponent<Hero>() : nullptr;
}

void Debuff::FixedUpdate() {
    if (ended_ || !heroScript) return;
    timer += vm::Time::deltaTime();
    Debuffing();
    // Checked after the effect, so even a debuffTime of 0 gives one step of it.
    if (debuffTime <= timer) DestroyDebuff();
}

void Debuff::DestroyDebuff() {
    ended_ = true;
    vm::Destroy(&gameObject());
}

void Debuff::DestroyPartickleSystem() {
    auto* particles = GetComponentInChildren<vm::ParticleSystem>(true);
    if (particles) vm::Destroy(&particles->gameObject());
}
