#pragma once
#include "heroes/hero.h"

/// Loaded (true) or unloaded (false) fireball.
class FireballLoaded : public vm::Event<bool> {};
/// Share of the invisibility used (0 to 1), then 1 when he becomes visible.
class VisibilityTimer : public vm::Event<float> {};

/// Lamlin: the wizard. A half block takes his invisibility (the first action).
/// His invisibility and fireball join him with his own issue; the HUD already
/// listens to their events.
class LambertTheWizard : public Hero {
  public:
    float invisibilityTime = 0;
    bool isFireballCharged = false;
    FireballLoaded fireballLoaded;
    VisibilityTimer visibilityTimer;

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, true); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    LambertTheWizard() { heroName = HeroName::LambertTheWizard; }
    void Awake() override;

    static constexpr float kInitialSpeed = 0.12f;
    static constexpr float kInvisibilityTime = 10;
    static constexpr float kPower = 20;

    static void Reflect(vm::FieldList<LambertTheWizard>& f) {
        f.Add("invisibilityTime", &LambertTheWizard::invisibilityTime);
        f.Add("isFireballCharged", &LambertTheWizard::isFireballCharged);
    }
};
