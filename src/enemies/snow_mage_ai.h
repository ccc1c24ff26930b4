#pragma once
#include <vector>

#include "enemies/common_ai.h"
#include "platform/scene/template_library.h"

class IHealGetter;

/// The goblin shaman's senses, and its heals: each listed goblin that reports
/// half health is healed while charges last.
class SnowMageAI : public CommonAI {
  public:
    std::vector<vm::Ref<Enemy>> goblins;
    float healCharges = 0;
    vm::Prefab healPrefab;

    void HealGoblin(IHealGetter* goblin);

    void Start() override;
    static void Reflect(vm::FieldList<SnowMageAI>& f);
};
