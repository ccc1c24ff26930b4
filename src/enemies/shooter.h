#pragma once
#include "enemies/enemy.h"

/// An enemy that strikes from afar: `spitPower` is the damage of its missile.
class Shooter : public Enemy {
  public:
    float spitPower = 0;

    void Awake() override;
    static void Reflect(vm::FieldList<Shooter>& f);
};

class MightySpider : public Shooter {
  public:
    void Awake() override;
};

class WraithMage : public Shooter {
  public:
    void Awake() override;
};
