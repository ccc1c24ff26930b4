#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
class Transform;
}  // namespace vm

/// A turret: after `offsetTime` it fires a bolt along its forward direction
/// every `reloadTime` seconds, the first one `reloadTime` after it starts.
class TrapShot : public vm::Component {
  public:
    vm::Prefab projectilePrefab;
    vm::Ref<vm::Transform> instantiationPoint;
    float reloadTime = 2;
    float offsetTime = 0;
    float timer = 0;
    bool isStarted = false;
    vm::Ref<vm::GameObject> instantiatedProjectile;

    float GetReloadTime() const { return reloadTime; }
    void SetReloadTime(float value);
    float GetOffsetTime() const { return offsetTime; }
    void SetOffsetTime(float value);

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<TrapShot>& f);

  private:
    void Fire();
};
