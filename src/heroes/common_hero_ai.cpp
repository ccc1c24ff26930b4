/*
 * Connects one hero to the HUD controls and keeps its animator informed. Awake finds the hero and
 * its animator, then subscribes to the hero's death, the buttons and the checkpoint manager. While
 * this hero is the active one, Update copies the joystick into moveDirection and the
 * JoystickDirection parameter. Button events reach the subclass's handlers unfiltered, so a
 * handler has to ask IsHeroActive itself.
 */
#include "heroes/common_hero_ai.h"

#include <functional>
#include <stdexcept>

#include "core/checkpoint_manager.h"
#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "ui/direction_joystick_script.h"
#include "ui/first_action_button.h"
#include "ui/second_action_button.h"

VM_REGISTER_COMPONENT(CommonHeroAI, vm::Component)

namespace {
// The checkpoint manager may wake after the heroes: look for it once per frame
// and subscribe as soon as it is there.
vm::Sequence SubscribeToCheckpoints(std::function<void(CheckpointManager&)> subscribe) {
    while (!CheckpointManager::Instance) co_await vm::NextFrame();
    subscribe(*CheckpointManager::Instance);
}
}  // namespace

void CommonHeroAI::Reflect(vm::FieldList<CommonHeroAI>& f) {
    f.Add("heroName", &CommonHeroAI::heroName);
    f.Add("hero", &CommonHeroAI::hero);
    f.Add("animator", &CommonHeroAI::animator);
    f.Add("joystickScript", &CommonHeroAI::joystickScript);
    f.Add("firstBtn", &CommonHeroAI::firstBtn);
    f.Add("secondBtn", &CommonHeroAI::secondBtn);
    f.Add("moveDirection", &CommonHeroAI::moveDirection);
}

void CommonHeroAI::Awake() {
    hero = GetComponent<Hero>();
    if (Hero* h = hero.Get()) {
        // IsHeroActive compares against this copy; without a Hero component the name already in
        // the field stays in force.
        heroName = h->GetHeroName();
        h->HeroDying.AddListener(this, [this] { HeroesDeath(); });
    }
    animator = GetComponent<vm::Animator>();
    if (vm::Animator* a = animator.Get()) a->updateMode = vm::AnimatorUpdateMode::AnimatePhysics;
    ConnectToHud();
    StartSequence(SubscribeToCheckpoints([this](CheckpointManager& manager) {
        manager.checkpointed.AddListener(this, [this] { StartFromCheckpoint(); });
    }));
}

void CommonHeroAI::Start() {
    ConnectToHud();
}

void CommonHeroAI::ConnectToHud() {
    // Awake and Start both come here. Once connected, a second pass must not add the listeners
    // again, or one press would run its handler twice.
    if (connected_) return;
    joystickScript = vm::FindObjectOfType<DirectionJoystickScript>();
    firstBtn = vm::FindObjectOfType<FirstActionButton>();
    secondBtn = vm::FindObjectOfType<SecondActionButton>();
    // One control found is enough to count the HUD as present; only when all three are absent does
    // a later call search again.
    if (!joystickScript && !firstBtn && !secondBtn) return;
    connected_ = true;
    if (FirstActionButton* b = firstBtn.Get()) {
        b->firstActionBtnDown.AddListener(this, [this] { FirstActionButtonDown(); });
        b->firstActionBtnUp.AddListener(this, [this] { FirstActionButtonUp(); });
    }
    if (SecondActionButton* b = secondBtn.Get()) {
        b->secondActionBtnDown.AddListener(this, [this] { SecondActionButtonDown(); });
        b->secondActionBtnUp.AddListener(this, [this] { SecondActionButtonUp(); });
    }
}

bool CommonHeroAI::IsHeroActive() const {
    return ActiveHero::Instance && ActiveHero::Instance->GetActiveHeroName() == heroName;
}

void CommonHeroAI::Update() {
    if (!IsHeroActive()) return;
    vm::Animator* a = animator.Get();
    const DirectionJoystickScript* joystick = joystickScript.Get();
    if (joystick && joystick->IsJoystickPressed()) {
        // JoystickDirection only tells pressed (1) from released (-1); the direction itself goes
        // into moveDirection.
        if (a) a->SetInteger("JoystickDirection", 1);
        const vm::Vec2 d = joystick->GetDirectionVector();
        moveDirection = {d.x, d.y, 0};
    } else {
        if (a) a->SetInteger("JoystickDirection", -1);
        moveDirection = vm::Vec3{0};
    }
}

void CommonHeroAI::HeroesDeath() {
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Dying");
}

void CommonHeroAI::StartFromCheckpoint() {
    // The flag stays up until DyingBehaviour clears it on entering the dying state.
    if (vm::Animator* a = animator.Get()) a->SetBool("isCheckpointed", true);
}

void CommonHeroAI::NotImplemented(const char* operation) {
    throw std::logic_error(vm::Concat("CommonHeroAI::", operation, " is not implemented"));
}
