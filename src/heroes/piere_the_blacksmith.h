#pragma once
#include "heroes/hero.h"
#include "platform/core/field_codec.h"

/// Piere: strong and heavy, the only one who shifts heavy objects. His first
/// action is the hammer, held on the first button; his second a run at 1.5 times
/// his speed that drains energy every frame. A half block takes the run.
class PiereTheBlacksmith : public Hero {
  public:
    // ---- configuration
    vm::Ref<vm::GameObject> hammerTailEmitter;
    vm::Prefab hammerTailPrefab;
    vm::Ref<vm::GameObject> ghostSlayerPlace, antidotePlace;
    vm::Prefab ghostSlayerMarkPrefab, antidoteMarkPrefab;
    float powerIncrement = 0;
    /// Layers the swing searches: the enemies' colliders only.
    vm::LayerMask maskForCloseRange;

    // ---- state
    bool isAccelerated = false;
    vm::Ref<vm::GameObject> hammerTail;

    /// Starts the run (true) or ends it (false); neither while blocked.
    void SetAcceleration(bool status);
    /// The swing's trail and the hammer's whoosh, for one attack.
    void PlaceHammerTail();
    void RemoveHammerTail();
    /// A 15 % turn toward the joystick direction (x right, y up) while attacking.
    void RotateDuringAttack(vm::Vec2 directionVector);

    void SetGhostSlayerMark() override;
    void SetAntidoteMark() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;

    using Hero::IsFullBlocked;
    using Hero::IsHalfBlocked;
    void IsHalfBlocked(float blockTime) override { StartHalfBlock(blockTime, false); }
    void IsFullBlocked(float blockTime) override { StartFullBlock(blockTime); }

    PiereTheBlacksmith() { heroName = HeroName::PiereTheBlacksmith; }
    void Awake() override;
    void Start() override;

    static constexpr float kInitialSpeed = 0.1f;
    static constexpr float kPower = 30;
    static constexpr float kRunFactor = 1.5f;
    /// Energy the run costs per rendered frame.
    static constexpr float kRunCostPerFrame = 0.025f;
    static constexpr float kAttackCost = 1;

    static void Reflect(vm::FieldList<PiereTheBlacksmith>& f);

  protected:
    void OnHalfBlockStarted() override { isAccelerated = false; }

  private:
    vm::Sequence RunSequence();
};
