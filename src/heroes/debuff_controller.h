#pragma once
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}
class Debuff;

/// Spawns debuffs on heroes for the enemies and traps (one singleton per level),
/// and ends them all for a checkpoint restore.
class DebuffController : public vm::Component {
  public:
    static constexpr vm::Singleton<DebuffController> Instance{};

    // ---- configuration
    vm::Prefab knockbackPrefab, poisonPrefab, freezedPrefab;

    // ---- state
    /// The debuff spawned last.
    vm::Ref<vm::GameObject> debuffObject;

    /// Spawns the template of `type` as a child of `hero` (keeping its template
    /// offset) and binds it to the hero. Debuffs of one kind never merge: each
    /// request adds another. A type outside the enum, a missing template or a
    /// null hero does nothing.
    void InstantiateDebuff(DebuffType type, vm::GameObject* hero);

    /// Every live debuff under `hero`, in creation order.
    static std::vector<Debuff*> DebuffsOf(vm::GameObject& hero);
    /// Calls DestroyDebuff on every live debuff under `hero`: speed and full step
    /// come back at once. The checkpoint restore calls this for each hero.
    static void DestroyDebuffsOf(vm::GameObject& hero);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<DebuffController>& f);
};
