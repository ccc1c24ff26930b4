/*
 * Holds a hero's health, energy, movement step and action blocks, and reports damage, refills and
 * blocking through events. Awake finds the components; Start then adds the upgrades and fixes the
 * maxima that Heal and RenewFatigue refill to. Ordinary damage, deadly contacts and falls all pass
 * through DecreaseHealth, where isDying keeps the death event single. The block sequences share
 * their flags and handles with StartHalfBlock and StartFullBlock, which stop a running countdown
 * before they start a new one.
 */
#include "heroes/hero.h"

#include <cmath>

#include "audio/common_hero_sounds.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "heroes/active_hero.h"
#include "heroes/steps_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "progress/saved_progress.h"
#include "progress/upgrade_manager.h"

VM_REGISTER_COMPONENT(Hero, vm::Component)

namespace {
constexpr float kTurnFactor = 0.15f;
constexpr float kFrozenStepShare = 0.5f;
// Negative, so the "none left" test in RenewFatigue also catches a hero without a counter.
constexpr int32_t kUnknownHeroRenewals = -1000;
// Supply effects lie flat on the floor around the hero, twice their modelled size.
const vm::Vec3 kSupplyEffectEuler{-90, 0, 0};
constexpr float kSupplyEffectScale = 2;

// A name outside the three heroes (bad data or an old save) has no counter.
const char* RenewerKeyOf(HeroName name) {
    const auto i = static_cast<int>(name);
    if (i < 0 || i > static_cast<int>(HeroName::LambertTheWizard)) return nullptr;
    return SavedProgress::RenewerKey(name);
}

void PauseLevel() {
    if (GameManager::Instance) GameManager::Instance->ChangeState(GameState::Pause);
}
}  // namespace

void Hero::Reflect(vm::FieldList<Hero>& f) {
    f.Add("heroName", &Hero::heroName);
    f.Add("hitLocationChest", &Hero::hitLocationChest);
    f.Add("hitLocationBelly", &Hero::hitLocationBelly);
    f.Add("hitLocationLegs", &Hero::hitLocationLegs);
    f.Add("hitLocationHead", &Hero::hitLocationHead);
    f.Add("hammerHitLocation", &Hero::hammerHitLocation);
    f.Add("hammerHitPrefab", &Hero::hammerHitPrefab);
    f.Add("itemCarringPoint", &Hero::itemCarringPoint);
    f.Add("healPrefab", &Hero::healPrefab);
    f.Add("renewFatiguePrefab", &Hero::renewFatiguePrefab);
    f.Add("initialSpeed", &Hero::initialSpeed);
    f.Add("actualSpeed", &Hero::actualSpeed);
    f.Add("isDying", &Hero::isDying);
    f.Add("isInvisible", &Hero::isInvisible);
    f.Add("isGhostSlayer", &Hero::isGhostSlayer);
    f.Add("isFreezed", &Hero::isFreezed);
    f.Add("isUnderAntidote", &Hero::isUnderAntidote);
    f.Add("power", &Hero::power);
    f.Add("health", &Hero::health);
    f.Add("fatigue", &Hero::fatigue);
    f.Add("healthLevelIncrement", &Hero::healthLevelIncrement);
    f.Add("fatigueLevelIncrement", &Hero::fatigueLevelIncrement);
    f.Add("actionLevel", &Hero::actionLevel);
    f.Add("initialHealth", &Hero::initialHealth);
    f.Add("initialFatigue", &Hero::initialFatigue);
    f.Add("isHalfBlocked", &Hero::isHalfBlocked);
    f.Add("isFullBlocked", &Hero::isFullBlocked);
    f.Add("stepTimer", &Hero::stepTimer);
    f.Add("isRightLeg", &Hero::isRightLeg);
    f.Add("stepFreqency", &Hero::stepFreqency);
}

void Hero::Awake() {
    animator = GetComponent<vm::Animator>();
    heroRigidbody = GetComponent<vm::Rigidbody>();
    // The order is fixed from head to legs. A location the template leaves empty still takes its
    // place as an empty reference, so users of the list must test each entry.
    hitLocationsList = {hitLocationHead, hitLocationChest, hitLocationBelly, hitLocationLegs};
    commonHeroSounds = GetComponent<CommonHeroSounds>();
}

void Hero::Start() {
    // Upgrades wait for Start because a derived Awake may still set initialSpeed, which
    // ApplyUpgrades copies into actualSpeed.
    ApplyUpgrades(UpgradeManager::CurrentUpgrades());
}

void Hero::ApplyUpgrades(const std::vector<HeroUpgrade>& upgrades) {
    for (const HeroUpgrade& upgrade : upgrades) {
        if (upgrade.heroName != heroName) continue;
        // Levels are added to the current values, so a second call would stack them again. With
        // health 100, an increment of 10 and two entries of this hero at levels 2 and 1, health
        // ends at 130.
        health += healthLevelIncrement * static_cast<float>(upgrade.healthLevel);
        fatigue += fatigueLevelIncrement * static_cast<float>(upgrade.energyLevel);
        actionLevel = upgrade.actionLevel;
    }
    // Runs even when no entry matched; the maxima are then the unimproved values.
    actualSpeed = initialSpeed;
    initialHealth = health;
    initialFatigue = fatigue;
}

vm::GameObject* Hero::getItemCarringPoint() const {
    return itemCarringPoint.Get();
}

float Hero::HitHammerHeight() const {
    const vm::GameObject* marker = hammerHitLocation.Get();
    return marker ? marker->transform().position().y : 0.0f;
}

void Hero::SetGhostSlayer(bool status) {
    isGhostSlayer = status;
    if (status) SetGhostSlayerMark();
}

void Hero::SetAntidote(bool status) {
    isUnderAntidote = status;
    if (status) SetAntidoteMark();
}

bool Hero::IsHeroActive() const {
    return ActiveHero::Instance && ActiveHero::Instance->GetActiveHeroName() == heroName;
}

void Hero::HeroMove(vm::Vec2 directionVector) {
    // Time counts only while the hero is being moved. At 0.35 s between footsteps and a physics
    // step of 0.02 s, the 18th call (0.36 s) plays the sound; the extra 0.01 s is dropped by the
    // reset.
    stepTimer += vm::Time::deltaTime();
    if (stepTimer >= stepFreqency) {
        if (StepsController::Instance) StepsController::Instance->PlayOneShot(isRightLeg);
        stepTimer = 0;
        isRightLeg = !isRightLeg;
    }

    // The stick's y becomes world z. Normalizing makes a half-tilted stick walk as fast as a full
    // one, and the length test avoids dividing by zero.
    const vm::Vec3 v{directionVector.x, 0, directionVector.y};
    const float length = glm::length(v);
    const vm::Vec3 direction = length > 1e-6f ? v / length : vm::Vec3{0};
    vm::Transform& t = transform();
    const vm::Quat turned = vm::Slerp(t.rotation(), vm::LookRotation(direction), kTurnFactor);

    // actualSpeed is a distance per call, not per second, so calling HeroMove more often makes the
    // hero faster. A speed of 0.1 moves him 0.1, or 0.05 while frozen.
    vm::Vec3 step = direction * actualSpeed;
    if (isFreezed) step *= kFrozenStepShare;
    const vm::Vec3 target = t.position() + step;
    // A body turns and moves in the physics step; setting its transform would be a
    // teleport that drops its fall.
    if (vm::Rigidbody* body = heroRigidbody.Get()) {
        body->MoveRotation(turned);
        body->MovePosition(target);
    } else {
        t.SetPositionAndRotation(target, turned);
    }
}

void Hero::DecreaseHealth(float damage) {
    health -= damage;
    // Listeners hear the new health before any death: with health 30 and damage 1000 they get
    // -970, then HeroDying follows.
    updateHealth.Invoke(health);
    if (health <= 0 && !isDying) {
        // Set before the event, so a listener that deals more damage cannot raise HeroDying a
        // second time.
        isDying = true;
        if (CommonHeroSounds* sounds = commonHeroSounds.Get()) sounds->PlayDeathSound();
        HeroDying.Invoke();
    }
}

void Hero::FixedUpdate() {
    // Testing isDying first keeps a falling hero from taking the deadly damage again on every
    // physics step.
    if (!isDying && fallGuard_.Fell(transform().position())) DecreaseHealth(kDeadlyDamage);
}

void Hero::OnCollisionEnter(const vm::Collision& collision) {
    if (collision.layer == kDeadlyLayer) DecreaseHealth(kDeadlyDamage);
}

bool Hero::CheckAndDecreaseFatigue(float decreaseFloat) {
    const float remaining = fatigue - decreaseFloat;
    // Spending the last of the energy is allowed: with 20 left, a cost of 20 leaves 0, while 21 is
    // refused and the 20 stay. A paid result is at least 0, so -1 can only mean a refusal.
    if (remaining >= 0) {
        fatigue = remaining;
        updateFatigue.Invoke(remaining);
        return true;
    }
    updateFatigue.Invoke(-1);
    return false;
}

void Hero::Heal() {
    // Checked before anything changes, so an empty supply leaves health untouched. Current health
    // is not compared, so a hero at full health still spends one.
    if (SavedProgress::GetInt(PrefKeys::HealAmmount) <= 0) {
        PauseLevel();
        return;
    }
    health = initialHealth;
    updateHealth.Invoke(health);
    SavedProgress::SetInt(PrefKeys::HealAmmount, SavedProgress::GetInt(PrefKeys::HealAmmount) - 1);
    SpawnSupplyEffect(healPrefab);
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->healSound);
}

void Hero::RenewFatigue() {
    // Unlike healing, which all heroes draw from one counter, this count belongs to the hero by
    // name.
    if (FatigueRenewerRemains() <= 0) {
        PauseLevel();
        return;
    }
    fatigue = initialFatigue;
    updateFatigue.Invoke(fatigue);
    DecreaseFatigueRenewer();
    SpawnSupplyEffect(renewFatiguePrefab);
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->energySound);
}

int32_t Hero::FatigueRenewerRemains() const {
    const char* key = RenewerKeyOf(heroName);
    if (!key) return kUnknownHeroRenewals;
    return SavedProgress::GetInt(key);
}

void Hero::DecreaseFatigueRenewer() {
    const char* key = RenewerKeyOf(heroName);
    if (!key) return;
    // Has no lower limit of its own; RenewFatigue checks the count before calling.
    SavedProgress::SetInt(key, SavedProgress::GetInt(key) - 1);
}

void Hero::SpawnSupplyEffect(const vm::Prefab& effect) {
    if (!effect) return;
    vm::GameObject* spawned =
        vm::Instantiate(effect, transform().position(), vm::EulerToQuat(kSupplyEffectEuler));
    if (!spawned) return;
    vm::Transform& t = spawned->transform();
    // Multiplies the scale the prefab came with: an effect modelled at 1.5 ends at 3.
    t.SetLocalScale(t.localScale() * kSupplyEffectScale);
}

void Hero::InstantiateHammerHit(vm::Vec3 hitPosition) {
    if (hammerHitPrefab) vm::Instantiate(hammerHitPrefab, hitPosition, vm::Quat{1, 0, 0, 0});
}

void Hero::StartHalfBlock(float blockTime, bool firstAction) {
    // The old countdown has to stop, or it would free the action too early: a 3 s block restarted
    // after 2 s would end at 3 s instead of 5 s.
    if (halfBlockingCoroutine) StopSequence(halfBlockingCoroutine);
    halfBlockingCoroutine = StartSequence(HalfBlockSequence(blockTime, firstAction));
}

void Hero::StartFullBlock(float blockTime) {
    if (fullBlockingCoroutine) StopSequence(fullBlockingCoroutine);
    if (halfBlockingCoroutine) {
        StopSequence(halfBlockingCoroutine);
        halfBlockingCoroutine = {};
        // A stopped sequence never reaches its own cleanup, so the flag is cleared here. The
        // matching "free again" event comes from the full block, which frees both actions at its
        // end.
        isHalfBlocked = false;
    }
    fullBlockingCoroutine = StartSequence(FullBlockSequence(blockTime));
    // Set here as well, so the caller sees the block on return without depending on when the
    // sequence first runs.
    isFullBlocked = true;
}

vm::Sequence Hero::HalfBlockSequence(float blockTime, bool firstAction) {
    auto raiseBlocked = [this, firstAction](bool status) {
        if (firstAction) {
            firstActionBlocked.Invoke(status);
        } else {
            secondActionBlocked.Invoke(status);
        }
    };
    raiseBlocked(true);
    isHalfBlocked = true;
    // The flag is already up, so an override can rely on isHalfBlocked.
    OnHalfBlockStarted();
    float timer = 0;
    // A block time of 0 or less skips the loop: the action is blocked and freed without waiting a
    // frame.
    while (timer < blockTime) {
        // The timer runs for an inactive hero too, but only the active one reports it, so after a
        // switch the number shown is the true remainder.
        if (IsHeroActive()) {
            // Rounding up keeps the number above 0 until the end: a 2.5 s block shows 3, then 2
            // once half a second has passed.
            const auto left = static_cast<int32_t>(std::ceil(blockTime - timer));
            if (firstAction) {
                firstActionPercentage.Invoke(left);
            } else {
                secondActionPercentage.Invoke(left);
            }
        }
        timer += vm::Time::deltaTime();
        co_await vm::NextFrame();
    }
    // Lowered before the event, so a listener that asks the hero finds him free.
    isHalfBlocked = false;
    raiseBlocked(false);
}

vm::Sequence Hero::FullBlockSequence(float blockTime) {
    firstActionBlocked.Invoke(true);
    secondActionBlocked.Invoke(true);
    isFullBlocked = true;
    float timer = 0;
    while (timer < blockTime) {
        // Both actions get the same number, again only for the active hero: a 1.2 s block shows 2,
        // then 1.
        if (IsHeroActive()) {
            const auto left = static_cast<int32_t>(std::ceil(blockTime - timer));
            firstActionPercentage.Invoke(left);
            secondActionPercentage.Invoke(left);
        }
        timer += vm::Time::deltaTime();
        co_await vm::NextFrame();
    }
    isFullBlocked = false;
    firstActionBlocked.Invoke(false);
    secondActionBlocked.Invoke(false);
}
