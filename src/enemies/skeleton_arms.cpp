#include "enemies/skeleton_arms.h"

#include "heroes/debuff_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SkeletonArms, vm::Component)

void SkeletonArms::DestroyArms(vm::GameObject* hero) {
    if (spawnPrefab) vm::Instantiate(spawnPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (hero && DebuffController::Instance)
        DebuffController::Instance->InstantiateDebuff(DebuffType::Poison, hero);
    vm::Destroy(&gameObject());
}

void SkeletonArms::DestroyArms() {
    DestroyArms(nullptr);
}
