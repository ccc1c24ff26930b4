#pragma once
#include <optional>
#include <vector>

#include "enemies/enemy_body.h"
#include "heroes/fall_guard.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class Animator;
class GameObject;
}  // namespace vm
class CommonAI;

/// The numbers a kind of enemy is born with.
struct EnemyNumbers {
    float health = 0;
    float power = 0;
    float walkSpeed = 0;
    float runSpeed = 0;
};

/// Every hostile creature: its health, the damage of its melee hit, its two
/// speeds and the flags that change how heroes' attacks and perception work on
/// it. It owns the points where heroes' strikes land on it and the height at
/// which it strikes a hero, takes damage, dies with a delayed death effect and
/// may drop a gear. Each kind is a small subclass that sets its numbers on
/// creation; the plain class serves practice dummies configured by hand.
class Enemy : public vm::Component {
  public:
    // ---- configuration (kinds overwrite the numbers on creation)
    float health = 0;
    float power = 0;
    float walkSpeed = 0;
    float runSpeed = 0;
    vm::Prefab dealHitPrefab;
    vm::Prefab deathPrefab;
    vm::Ref<vm::GameObject> hitLocationHead, hitLocationChest, hitLocationBelly;
    vm::Ref<vm::GameObject> hitHeroLocation;
    bool isDebuffCaster = false;
    bool isGhost = false;
    bool isInvisibilityIgnored = false;
    /// Cries played on the enemy's own audio source when it is struck and when it falls.
    vm::AudioClipRef hurtSound, deathSound;

    // ---- state
    /// Built on creation: chest, belly, head (markers that are not set are left out).
    std::vector<vm::Ref<vm::GameObject>> hitLocationsList;
    /// True while the melee attack state runs: the enemy turns toward its target.
    bool isInCloseAttack = false;
    vm::Ref<CommonAI> commonAI;
    vm::Ref<vm::Animator> animator;
    /// Raised after every decrease of health.
    vm::Event<> OnDamageRecieve;

    // ---- queries
    float GetHealth() const { return health; }
    float GetPower() const { return power; }
    float GetWalkSpeed() const { return walkSpeed; }
    float GetRunSpeed() const { return runSpeed; }
    bool IsDebuffer() const { return isDebuffCaster; }
    bool IsGhost() const { return isGhost; }
    bool IsInvisibilityIgnored() const { return isInvisibilityIgnored; }
    const std::vector<vm::Ref<vm::GameObject>>& GetHitLocationsList() const {
        return hitLocationsList;
    }
    /// World height of the strike marker; the enemy's own height without one.
    float HitHeroHeight() const;
    /// Death() has run: the body lies in its death state until it is removed.
    bool IsDead() const { return isDead_; }
    /// The model's flash on a blow and its dissolve after death.
    const EnemyBody& body() const { return body_; }

    // ---- operations
    void SetCloseAttack(bool state) { isInCloseAttack = state; }
    void InstantiateHitPrefab(vm::Vec3 position);
    /// The single way damage reaches an enemy. Health may fall below 0; at 0 or
    /// below the damage listeners are dropped and the enemy dies.
    virtual void DecreaseHealth(float damage);
    /// Kills the enemy at once, whatever its health: the death state, the removal
    /// 2 s later and the death effect (with the gear roll) at 1.9 s. A second call
    /// on a body already dying does nothing, so a corpse struck again neither
    /// spawns a second effect nor rolls for a second gear.
    virtual void Death();
    /// The gear roll of the death sequence: 22 chances in 100.
    virtual void CheckGearAppearence();
    /// Where a gear due now appears: over the enemy, or, for one that went down with
    /// the ground under it, over the walkable ground nearest the last place it stood,
    /// since a gear far below the level could never be picked up.
    vm::Vec3 GearDropPoint() const;
    /// Plays a cry on the enemy's own audio source, over whatever it plays.
    void PlayCry(const vm::AudioClipRef& clip);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static constexpr float kRemoveDelay = 2.0f;
    static constexpr float kDeathEffectDelay = 1.9f;
    static constexpr vm::Vec3 kDeathEffectOffset{0, 1, 0};
    static constexpr vm::Vec3 kDeathEffectEuler{-90, 180, 0};
    static constexpr vm::Vec3 kGearOffset{0, 1.8f, 0};
    /// How far from its last footing a fallen enemy's gear looks for walkable ground
    /// (a dropped deck is no ground, so the gear goes to the bridge's end).
    static constexpr float kGearGroundReach = 12;
    /// Rolls of 0..99 at or below this drop a gear.
    static constexpr int kGearRollLimit = 21;
    static constexpr float kCloseAttackTurn = 0.5f;
    /// The fall of the death state is over by then; the body dissolves until it is removed.
    static constexpr float kDissolveDelay = 1.1f;

    static void Reflect(vm::FieldList<Enemy>& f);

  protected:
    /// Writes a kind's numbers; the flags are set by each kind itself.
    void SetNumbers(const EnemyNumbers& numbers);
    /// The shared tail of every way of dying: only the first call counts.
    bool MarkDead();
    /// Health at or below 0 after a hit.
    bool IsHealthGone() const { return health <= 0; }
    /// Dissolves the model over `seconds` after `delay`.
    void FadeOut(float delay, float seconds);

  private:
    vm::Sequence DeathEffectSequence();
    void TurnTowardTarget();
    /// Its body is under gravity rather than carried by its agent (the limit of
    /// the fall is read then, from the level as built).
    bool IsFalling() const;
    /// A template without senses, legs or conduct is a content error: the enemy
    /// then stands where it is, and the rest of the level plays on.
    void ReportMissingParts() const;
    /// The flash and recoil of a blow; a new blow starts it afresh.
    void ShowBlow();
    EnemyBody body_;
    /// An enemy that fell out of the level (off a dropped bridge) dies like a hero would.
    FallGuard fall_;
    /// Where it last stood before anything let it fall; the death state makes the
    /// body kinematic again wherever it lies, so a fall is remembered once seen.
    std::optional<vm::Vec3> footing_;
    bool leftGround_ = false;
    vm::SequenceHandle blow_;
    bool isDead_ = false;
};
