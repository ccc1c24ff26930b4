#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// The life every enemy missile shares: it ends once, and at the latest after
/// `maxLifetime` seconds, so a missile that misses everything does not fly on
/// for the rest of the level (0 or less: no bound of its own). Its
/// `launchPrefab` (a muzzle flash) marks where it was fired from.
class EnemyMissile : public vm::Component {
  public:
    float maxLifetime = 8;
    vm::Prefab launchPrefab;

    void Start() override;

    static void Reflect(vm::FieldList<EnemyMissile>& f);

  protected:
    /// Removes the missile at the end of the frame; later calls do nothing.
    void End();
    bool HasEnded() const { return ended_; }

  private:
    bool ended_ = false;
};
