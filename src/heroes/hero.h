#pragma once
#include <cstdint>
#include <vector>

#include "data/save_records.h"
#include "data/shared_types.h"
#include "heroes/fall_guard.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class Animator;
class Rigidbody;
class GameObject;
}  // namespace vm
class CommonHeroSounds;

/// The new energy, or -1 when an action was refused for lack of energy.
class UpdateFatigue : public vm::Event<float> {};
/// The new health.
class UpdateHealth : public vm::Event<float> {};
/// The action became blocked (true) or free again (false).
class FirstActionBlocked : public vm::Event<bool> {};
class SecondActionBlocked : public vm::Event<bool> {};
/// Whole seconds of blocking left (rounded up).
class FirstActionPercentage : public vm::Event<int32_t> {};
class SecondActionPercentage : public vm::Event<int32_t> {};

/// What the three heroes share: identity, health and energy with their stored
/// supplies, the movement step, damage and death, status marks, and the blocking
/// of the two actions with the events the HUD listens to. Each hero derives from
/// it and decides which of its actions a half block takes.
class Hero : public vm::Component {
  public:
    // ---- configuration (from the hero's template)
    HeroName heroName = HeroName::AlieonorTheMessenger;
    vm::Ref<vm::GameObject> hitLocationChest, hitLocationBelly, hitLocationLegs, hitLocationHead;
    vm::Ref<vm::GameObject> hammerHitLocation;
    vm::Prefab hammerHitPrefab;
    vm::Ref<vm::GameObject> itemCarringPoint;
    vm::Prefab healPrefab, renewFatiguePrefab;
    float health = 0;
    float fatigue = 0;
    float healthLevelIncrement = 0;
    float fatigueLevelIncrement = 0;
    float stepFreqency = 0.35f;

    // ---- state
    std::vector<vm::Ref<vm::GameObject>> hitLocationsList;
    vm::Ref<vm::Animator> animator;
    float initialSpeed = 0;
    float actualSpeed = 0;
    bool isDying = false;
    bool isInvisible = false;
    bool isGhostSlayer = false;
    bool isFreezed = false;
    bool isUnderAntidote = false;
    float power = 0;
    int32_t actionLevel = 0;
    float initialHealth = 0;
    float initialFatigue = 0;
    vm::Ref<vm::Rigidbody> heroRigidbody;
    vm::SequenceHandle halfBlockingCoroutine, fullBlockingCoroutine;
    bool isHalfBlocked = false;
    bool isFullBlocked = false;
    float secondActionReloadTime = 0;
    float secondActionReloadTimer = 0;
    bool isSecondActionReloading = false;
    float secondActionReloadTimeinPercent = 0;
    float invisibilityPercentage = 0;
    float accelerationTimePercentage = 0;
    float stepTimer = 0;
    bool isRightLeg = true;

    UpdateFatigue updateFatigue;
    UpdateHealth updateHealth;
    vm::Event<> HeroDying;
    FirstActionBlocked firstActionBlocked;
    SecondActionBlocked secondActionBlocked;
    FirstActionPercentage firstActionPercentage;
    SecondActionPercentage secondActionPercentage;
    vm::Ref<CommonHeroSounds> commonHeroSounds;

    // ---- queries
    HeroName GetHeroName() const { return heroName; }
    float GetHitPower() const { return power; }
    bool IsDying() const { return isDying; }
    float GetSpeed() const { return actualSpeed; }
    float GetInitialSpeed() const { return initialSpeed; }
    float GetInitialHealth() const { return initialHealth; }
    float GetInitialFatigue() const { return initialFatigue; }
    bool IsGhostSlayer() const { return isGhostSlayer; }
    bool IsUnderAntidote() const { return isUnderAntidote; }
    bool GetFreezedStatus() const { return isFreezed; }
    bool IsInvisible() const { return isInvisible; }
    bool IsHalfBlocked() const { return isHalfBlocked; }
    bool IsFullBlocked() const { return isFullBlocked; }
    const std::vector<vm::Ref<vm::GameObject>>& GetHitLocationsList() const {
        return hitLocationsList;
    }
    vm::GameObject* getItemCarringPoint() const;
    /// World height of the hammer marker; 0 without one.
    float HitHammerHeight() const;
    float GetSecondReloadTimeInPercents() const { return secondActionReloadTimeinPercent; }
    float GetFirstActionPercentage() const { return invisibilityPercentage; }
    float GetSecondActionPercentage() const { return accelerationTimePercentage; }

    // ---- setters
    void SetDyingStatus(bool status) { isDying = status; }
    void SetSpeed(float newSpeed) { actualSpeed = newSpeed; }
    void SetFreezed(bool status) { isFreezed = status; }
    /// Stores the flag; a true one also shows the hero's mark.
    void SetGhostSlayer(bool status);
    void SetAntidote(bool status);

    // ---- operations
    /// One movement step (per physics step): footsteps, a 15 % turn toward the
    /// direction (toward +z for a zero one), and a move of `actualSpeed` (halved
    /// while frozen) handed to the rigid body.
    void HeroMove(vm::Vec2 directionVector);
    /// Health may fall below 0; HeroDying is raised once per life.
    void DecreaseHealth(float damage);
    /// Pays `decreaseFloat` (a negative cost adds, without an upper bound); when the
    /// energy is short nothing is paid and updateFatigue carries -1.
    bool CheckAndDecreaseFatigue(float decreaseFloat);
    /// Refills health from the shared "HealAmmount"; with none left the level pauses.
    void Heal();
    /// Refills energy from this hero's renewer counter; with none left the level pauses.
    void RenewFatigue();
    /// Stored renewals of this hero; -1000 for a name outside the three heroes.
    int32_t FatigueRenewerRemains() const;
    void DecreaseFatigueRenewer();
    void InstantiateHammerHit(vm::Vec3 hitPosition);
    /// Starts (or restarts) a block of one action for `blockTime` seconds.
    virtual void IsHalfBlocked(float blockTime) = 0;
    /// Starts (or restarts) a block of both actions; a running half block ends at once.
    virtual void IsFullBlocked(float blockTime) = 0;

    /// The first-frame upgrade rule, over the whole list: every entry of this hero
    /// adds its levels, and the last one's action level wins. Then the maxima are fixed.
    void ApplyUpgrades(const std::vector<HeroUpgrade>& upgrades);

    void Awake() override;
    void Start() override;
    /// A hero that fell out of the level dies as on a deadly surface.
    void FixedUpdate() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    virtual void SetGhostSlayerMark() {}
    virtual void SetAntidoteMark() {}

    /// The deadly physics layer and what touching it costs.
    static constexpr int kDeadlyLayer = 15;
    static constexpr float kDeadlyDamage = 1000;

    static void Reflect(vm::FieldList<Hero>& f);

  protected:
    bool IsHeroActive() const;
    /// The shared shape of a half block; `firstAction` picks which action it takes.
    void StartHalfBlock(float blockTime, bool firstAction);
    void StartFullBlock(float blockTime);
    /// Called when a half block starts, before its countdown (Piere drops his run).
    virtual void OnHalfBlockStarted() {}

  private:
    FallGuard fallGuard_;

    vm::Sequence HalfBlockSequence(float blockTime, bool firstAction);
    vm::Sequence FullBlockSequence(float blockTime);
    void SpawnSupplyEffect(const vm::Prefab& effect);
};
