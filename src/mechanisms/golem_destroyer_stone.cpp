/*
 * Kills the enemy found on the touched object or its parents, so a hit on a child part counts too.
 */
#include "mechanisms/golem_destroyer_stone.h"

#include "enemies/enemy.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(GolemDestroyerStone, vm::Component)

void GolemDestroyerStone::OnCollisionEnter(const vm::Collision& collision) {
    Enemy* enemy =
        collision.gameObject ? collision.gameObject->GetComponentInParent<Enemy>() : nullptr;
    if (enemy) enemy->Death();
}
