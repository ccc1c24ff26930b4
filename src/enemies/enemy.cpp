/*
 * Carries an enemy's health from the first blow to the removal of its body. DecreaseHealth tells
 * the listeners, shows the blow and calls Death once health is gone; Death starts the animation,
 * the effect, the gear roll and the fade, all timed against one delayed removal. The physics step
 * remembers the last footing before a fall, which may itself cause death and later decides where a
 * gear lands. MarkDead keeps these paths from killing the enemy twice.
 */
#include "enemies/enemy.h"

#include "enemies/common_ai.h"
#include "enemies/skeleton_arms.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/resources.h"
#include "progress/gears_controller.h"

VM_REGISTER_COMPONENT(Enemy, vm::Component)

void Enemy::Reflect(vm::FieldList<Enemy>& f) {
    f.Add("health", &Enemy::health);
    f.Add("power", &Enemy::power);
    f.Add("walkSpeed", &Enemy::walkSpeed);
    f.Add("runSpeed", &Enemy::runSpeed);
    f.Add("dealHitPrefab", &Enemy::dealHitPrefab);
    f.Add("deathPrefab", &Enemy::deathPrefab);
    f.Add("hitLocationHead", &Enemy::hitLocationHead);
    f.Add("hitLocationChest", &Enemy::hitLocationChest);
    f.Add("hitLocationBelly", &Enemy::hitLocationBelly);
    f.Add("hitHeroLocation", &Enemy::hitHeroLocation);
    f.Add("isDebuffCaster", &Enemy::isDebuffCaster);
    f.Add("isGhost", &Enemy::isGhost);
    f.Add("isInvisibilityIgnored", &Enemy::isInvisibilityIgnored);
    f.Add("hurtSound", &Enemy::hurtSound);
    f.Add("deathSound", &Enemy::deathSound);
    f.Add("isInCloseAttack", &Enemy::isInCloseAttack);
    f.Add("commonAI", &Enemy::commonAI);
    f.Add("animator", &Enemy::animator);
}

void Enemy::Awake() {
    hitLocationsList.clear();
    // The order of the list is chest, belly, head; unset markers are left out, so an index does
    // not stand for a fixed body part.
    for (const auto& marker : {hitLocationChest, hitLocationBelly, hitLocationHead}) {
        if (marker) hitLocationsList.push_back(marker);
    }
    commonAI = GetComponent<CommonAI>();
    animator = GetComponent<vm::Animator>();
    body_.Attach(gameObject());
}

void Enemy::Start() {
    ReportMissingParts();
}

void Enemy::ReportMissingParts() const {
    // Skeleton arms are struck like an enemy but hold where they rose: they
    // have no senses, legs or conduct to miss.
    if (GetComponent<SkeletonArms>()) return;
    // Gathers all that is missing into one report. Without an AI and an agent it reads "an enemy
    // needs an AI (a CommonAI or one of its kinds); a NavMeshAgent; it stands still".
    std::string missing;
    const vm::Animator* controller = animator.Get();
    if (!commonAI) missing += " an AI (a CommonAI or one of its kinds);";
    if (!GetComponent<vm::NavMeshAgent>()) missing += " a NavMeshAgent;";
    if (!controller) missing += " an Animator;";
    if (controller && !controller->runtimeController())
        missing += " an Animator whose controller loads;";
    if (missing.empty()) return;
    // Enemies are spawned from "Prefabs/Enemies/" under their template's own name.
    const std::string resource = "Prefabs/Enemies/" + gameObject().name();
    // The report points to the template file if one exists under this name, otherwise to the
    // object's path in the scene.
    const bool known = vm::Engine::Current().resources().Exists(resource + ".json");
    vm::Log::Content(known ? resource + ".json" : transform().Path(), "/components",
                     vm::Concat("an enemy needs", missing, " it stands still"));
}

void Enemy::SetNumbers(const EnemyNumbers& numbers) {
    health = numbers.health;
    power = numbers.power;
    walkSpeed = numbers.walkSpeed;
    runSpeed = numbers.runSpeed;
}

// Without a marker the enemy's own height is used.
float Enemy::HitHeroHeight() const {
    const vm::GameObject* marker = hitHeroLocation.Get();
    return (marker ? marker->transform() : transform()).position().y;
}

void Enemy::InstantiateHitPrefab(vm::Vec3 position) {
    if (dealHitPrefab) vm::Instantiate(dealHitPrefab, position, vm::Quat{1, 0, 0, 0});
}

// Health is not held at zero: 30 less a blow of 50 leaves -20. The listeners run after the
// subtraction, so they see the new value.
void Enemy::DecreaseHealth(float damage) {
    health -= damage;
    OnDamageRecieve.Invoke();
    if (!isDead_) ShowBlow();  // the killing blow flashes too, before the fall
    if (!IsHealthGone()) PlayCry(hurtSound);
    if (IsHealthGone()) {
        // Removed only after the call above, so listeners still hear the killing blow. Later blows
        // to the body come through here again, and Death has to bear being called repeatedly.
        OnDamageRecieve.RemoveAllListeners();
        Death();
    }
}

void Enemy::ShowBlow() {
    // The running flash is stopped and the body settled before a new one starts, so quick blows do
    // not leave two flashes on one body.
    StopSequence(blow_);
    body_.Settle();
    blow_ = StartSequence(body_.Flash());
}

void Enemy::FadeOut(float delay, float seconds) {
    StartSequence(body_.Dissolve(delay, seconds));
}

// True for the first caller only. An override of Death, such as the boss's, must ask this before
// it starts anything.
bool Enemy::MarkDead() {
    if (isDead_) return false;
    isDead_ = true;
    return true;
}

void Enemy::Death() {
    if (!MarkDead()) return;
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Death");
    // The removal is delayed because the sequences below still need the object. The fade starts
    // after kDissolveDelay and lasts for the rest, so it ends just as the body goes.
    vm::Destroy(&gameObject(), kRemoveDelay);
    StartSequence(DeathEffectSequence());
    FadeOut(kDissolveDelay, kRemoveDelay - kDissolveDelay);
}

vm::Sequence Enemy::DeathEffectSequence() {
    // The transform is read after this wait, so the wait must end before kRemoveDelay does.
    co_await vm::Seconds(kDeathEffectDelay);
    if (deathPrefab) {
        vm::Instantiate(deathPrefab, transform().position() + kDeathEffectOffset,
                        vm::EulerToQuat(kDeathEffectEuler));
    }
    CheckGearAppearence();
}

void Enemy::CheckGearAppearence() {
    // A roll above the limit drops nothing, so raising the limit makes gears more frequent.
    if (vm::Random::Range(0, 100) > kGearRollLimit) return;
    if (GearsController* gears = GearsController::Instance) gears->InstantiateGear(GearDropPoint());
}

vm::Vec3 Enemy::GearDropPoint() const {
    if (!leftGround_) return transform().position() + kGearOffset;
    // An enemy that fell would drop its gear out of reach, so the last footing is used, moved to
    // walkable ground if some lies within kGearGroundReach. If no footing was recorded, the
    // current position stands in.
    vm::Vec3 ground = footing_.value_or(transform().position());
    vm::Vec3 walkable;
    if (vm::NavMesh::SamplePosition(ground, walkable, kGearGroundReach)) ground = walkable;
    return ground + kGearOffset;
}

void Enemy::FixedUpdate() {
    const bool falling = IsFalling();
    // Once set it stays set, which freezes footing_ at the last position before the fall, even if
    // the body becomes kinematic again.
    leftGround_ = leftGround_ || falling;
    if (!leftGround_) footing_ = transform().position();
    if (!isDead_ && falling && fall_.Fell(transform().position())) Death();
    if (isInCloseAttack) TurnTowardTarget();
}

// A body that physics moves counts as falling; an enemy with a kinematic Rigidbody, or none, does
// not.
bool Enemy::IsFalling() const {
    const auto* body = GetComponent<vm::Rigidbody>();
    return body && !body->isKinematic;
}

void Enemy::TurnTowardTarget() {
    const CommonAI* ai = commonAI.Get();
    const vm::GameObject* target = ai ? ai->targetedHero.Get() : nullptr;
    if (!target) return;
    vm::Transform& t = transform();
    const vm::Vec3 own = t.position();
    const vm::Vec3 hero = target->transform().position();
    // The hero's point is taken at the enemy's own height, so the turn stays level: from (0, 0, 0)
    // a hero at (3, 2, 4) gives the direction (3, 0, 4).
    const vm::Quat look = vm::LookRotation(vm::Vec3{hero.x, own.y, hero.z} - own);
    t.SetRotation(vm::Slerp(t.rotation(), look, kCloseAttackTurn));
}

void Enemy::PlayCry(const vm::AudioClipRef& clip) {
    auto* source = GetComponent<vm::AudioSource>();
    if (source && clip) source->PlayOneShot(clip);
}
