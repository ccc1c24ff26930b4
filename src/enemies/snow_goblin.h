#pragma once
#include "enemies/healable.h"

/// A freezing goblin that the goblin shaman heals when it is half beaten.
class SnowGoblin : public Healable<Enemy> {
  public:
    void Awake() override;
    static void Reflect(vm::FieldList<SnowGoblin>& f);
};
