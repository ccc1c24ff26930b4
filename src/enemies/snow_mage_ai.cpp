/*
 * Subscribes to the heal event of each listed goblin at start and then answers reports in the
 * order they arrive, all from one pool of charges.
 */
#include "enemies/snow_mage_ai.h"

#include "enemies/enemy.h"
#include "enemies/i_heal_getter.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

VM_REGISTER_COMPONENT(SnowMageAI, CommonAI)

void SnowMageAI::Reflect(vm::FieldList<SnowMageAI>& f) {
    f.Add("goblins", &SnowMageAI::goblins);
    f.Add("healCharges", &SnowMageAI::healCharges);
    f.Add("healPrefab", &SnowMageAI::healPrefab);
}

void SnowMageAI::Start() {
    CommonAI::Start();
    for (size_t i = 0; i < goblins.size(); ++i) {
        Enemy* goblin = goblins[i].Get();
        // The cast tests the enemy's real type. An empty slot also gives null, so it is logged
        // like an enemy of the wrong kind, and the rest of the list is still subscribed.
        auto* healable = dynamic_cast<IHealGetter*>(goblin);
        if (!healable) {
            vm::Log::Content(
                gameObject().name(), vm::Concat("SnowMageAI/goblins/", i),
                "expected a snow goblin or a snow thrower (an enemy that can be healed)");
            continue;
        }
        healable->getHealEvent().AddListener(this, &SnowMageAI::HealGoblin);
    }
}

void SnowMageAI::HealGoblin(IHealGetter* goblin) {
    // With 2 charges the third report does nothing. Anything above zero buys a whole heal, so 1.5
    // charges also give two.
    if (healCharges <= 0 || !goblin) return;
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Heal");
    healCharges -= 1;
    goblin->Heal(healPrefab);
}
