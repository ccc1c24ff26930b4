/*
 * Stops the hero and pushes him away from the commander. The first step that finds him with speed
 * sets it to 0 and stores a unit direction; later steps move him along it, and OnDestroy restores
 * the speed.
 */
#include "heroes/knockback_debuff.h"

#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(KnockbackDebuff, Debuff)

vm::Vec3 KnockbackDebuff::CommanderPosition(vm::Vec3 fallback) const {
    // Looked up by name at run time; an unknown name gives a warning and no push, but the hero is
    // still stopped.
    const vm::ComponentType* wanted = vm::ComponentRegistry::Instance().Find(commanderType);
    if (!wanted) {
        vm::Log::Warning(vm::Concat("KnockbackDebuff: no component type \"", commanderType,
                                    "\" to push away from"));
        return fallback;
    }
    for (vm::GameObject* o : vm::Engine::Current().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const vm::ComponentType* type = c->type();
            if (type && type->IsA(*wanted)) return o->transform().position();
        }
    }
    vm::Log::Warning(vm::Concat("KnockbackDebuff: no ", commanderType, " in the scene"));
    return fallback;
}

void KnockbackDebuff::Debuffing() {
    Hero* h = heroScript.Get();
    if (!h) return;
    vm::Transform& heroTransform = h->transform();
    // Zero speed doubles as the sign that the direction is chosen. If something else restores the
    // speed, the next step stops him and aims again.
    if (h->GetSpeed() != 0) {
        h->SetSpeed(0);
        const vm::Vec3 away =
            heroTransform.position() - CommanderPosition(heroTransform.position());
        const float length = glm::length(away);
        knockingBackDirection = length > 1e-6f ? away / length : vm::Vec3{0};
        return;
    }
    knockingDestination = heroTransform.position() + knockingBackDirection;
    heroTransform.SetPosition(vm::MoveTowards(transform().position(), knockingDestination,
                                              speed * vm::Time::deltaTime()));
}

void KnockbackDebuff::OnDestroy() {
    if (Hero* h = heroScript.Get()) h->SetSpeed(h->GetInitialSpeed());
}
