#pragma once
#include "enemies/enemy.h"

/// A ghostly caster whose spell raises bony arms under a hero.
class GhostLich : public Enemy {
  public:
    vm::Prefab armsPrefab;

    void InstantiateArms(vm::Vec3 position);

    void Awake() override;
    static void Reflect(vm::FieldList<GhostLich>& f);
};
