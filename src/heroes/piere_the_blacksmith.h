#pragma once
#include "heroes/hero.h"

/// Piere: strong and heavy. A half block takes his run (the second action) and
/// stops a run in progress. His hammer and run join him with his own issue.
class PiereTheBlacksmith : public Hero {
  public:
    bool isAccelerated = false;

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, false); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    PiereTheBlacksmith() { heroName = HeroName::PiereTheBlacksmith; }
    void Awake() override;

    static constexpr float kInitialSpeed = 0.1f;
    static constexpr float kPower = 30;

    static void Reflect(vm::FieldList<PiereTheBlacksmith>& f) {
        f.Add("isAccelerated", &PiereTheBlacksmith::isAccelerated);
    }

  protected:
    void OnHalfBlockStarted() override { isAccelerated = false; }
};
