/*
 * Creates debuffs as direct children of a hero and finds them again by walking those children, so
 * the hierarchy itself is the record of what a hero suffers. InstantiateDebuff picks the template,
 * spawns it and binds it; DestroyDebuffsOf ends whatever DebuffsOf returns.
 */
#include "heroes/debuff_controller.h"

#include "heroes/debuff.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(DebuffController, vm::Component)

void DebuffController::Reflect(vm::FieldList<DebuffController>& f) {
    f.Add("knockbackPrefab", &DebuffController::knockbackPrefab);
    f.Add("poisonPrefab", &DebuffController::poisonPrefab);
    f.Add("freezedPrefab", &DebuffController::freezedPrefab);
    f.Add("debuffObject", &DebuffController::debuffObject);
}

void DebuffController::Awake() {
    Instance.Claim(*this);
}

void DebuffController::OnDestroy() {
    Instance.Release(*this);
}

void DebuffController::InstantiateDebuff(DebuffType type, vm::GameObject* hero) {
    const vm::Prefab* prefab = nullptr;
    switch (type) {
        case DebuffType::Knockback:
            prefab = &knockbackPrefab;
            break;
        case DebuffType::Poison:
            prefab = &poisonPrefab;
            break;
        case DebuffType::Freezed:
            prefab = &freezedPrefab;
            break;
    }
    if (!prefab || !*prefab || !hero) return;
    vm::GameObject* spawned = vm::Instantiate(*prefab, &hero->transform());
    if (!spawned) return;
    debuffObject = spawned;
    if (Debuff* debuff = spawned->GetComponent<Debuff>()) debuff->SetHero(hero);
}

std::vector<Debuff*> DebuffController::DebuffsOf(vm::GameObject& hero) {
    std::vector<Debuff*> found;
    vm::Transform& root = hero.transform();
    for (size_t i = 0; i < root.childCount(); ++i) {
        vm::GameObject& child = root.GetChild(i)->gameObject();
        // An ended debuff hangs here until the end of the frame; skipping it keeps its effect from
        // being undone twice. Debuffs nested deeper than a direct child are not found.
        if (Debuff* debuff = child.GetComponent<Debuff>(); debuff && !debuff->IsEnded())
            found.push_back(debuff);
    }
    return found;
}

void DebuffController::DestroyDebuffsOf(vm::GameObject& hero) {
    // The loop runs over a separate list, so ending debuffs cannot disturb the walk through the
    // children.
    for (Debuff* debuff : DebuffsOf(hero)) debuff->DestroyDebuff();
}
