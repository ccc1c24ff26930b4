#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// Bony arms rising from the ground that hold heroes. The arms also carry an
/// Enemy, so heroes' strikes find them; the hammer and the fireball end them.
class SkeletonArms : public vm::Component {
  public:
    /// Dust where the arms sink back.
    vm::Prefab spawnPrefab;

    /// Broken by Piere's hammer: the arms poison the hero who broke them.
    void DestroyArms(vm::GameObject* hero);
    /// Burnt by a fireball: no poison.
    void DestroyArms();

    static void Reflect(vm::FieldList<SkeletonArms>& f) {
        f.Add("spawnPrefab", &SkeletonArms::spawnPrefab);
    }
};
