#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// A portal that spawns its creature on request. A column standing on it
/// blocks it; the rat commander and a summoning wave skip a blocked portal.
class SummoningStone : public vm::Component {
  public:
    vm::Prefab creaturePrefab;
    bool isBlocked = false;

    /// The creature at the portal, unturned; null when the portal has none to give.
    vm::GameObject* Summon();
    void SetBlocked(bool blocked) { isBlocked = blocked; }
    bool IsBlocked() const { return isBlocked; }
    /// Hides the portal's swirl once a wave has used it up.
    void HidePortalEffect();

    void Start() override;
    static void Reflect(vm::FieldList<SummoningStone>& f);
};
