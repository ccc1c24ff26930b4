#pragma once
#include <vector>

#include "enemies/shooter_ai.h"
#include "platform/scene/template_library.h"

namespace vm {
class Transform;
}

/// The boss's senses: it sees 15 units, summons wraiths at its summoning points
/// when its controller asks, and reports whether both lightnings of its arena
/// are on ("bothLightningsOn"), which stuns it.
class BossAI : public ShooterAI {
  public:
    vm::Ref<vm::GameObject> firstLightning, secondLightning;
    vm::Prefab wraithPrefab;
    std::vector<vm::Ref<vm::Transform>> instantiationPointTransforms;
    vm::Prefab instantiationPrefab;

    /// A wraith and its rising light at every summoning point, in list order.
    void InstantiateWraith();
    bool BothLightningsOn() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static constexpr float kBossSight = 15;
    static void Reflect(vm::FieldList<BossAI>& f);

  private:
    static bool IsOn(const vm::Ref<vm::GameObject>& lightning);
    void ReportMissingLightnings() const;
};
