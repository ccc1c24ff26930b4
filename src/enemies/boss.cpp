#include "enemies/boss.h"

#include "core/game_manager.h"
#include "enemies/traps/trap_setting.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

VM_REGISTER_COMPONENT(Boss, Shooter)

void Boss::Reflect(vm::FieldList<Boss>& f) {
    f.Add("blackHole", &Boss::blackHole);
    f.Add("blackHoleExploison", &Boss::blackHoleExploison);
    f.Add("downMovingSpeed", &Boss::GetDownMovingSpeed, &Boss::SetDownMovingSpeed);
    f.Add("die", &Boss::die);
}

void Boss::SetDownMovingSpeed(float value) {
    downMovingSpeed = TrapSetting::Positive(value, "a sinking speed");
}

void Boss::Awake() {
    Shooter::Awake();
    SetNumbers({400, 50, 1, 10});
    spitPower = 20;
    // Placed under the boss in its template, they stay where they were put as it moves.
    for (const auto* piece : {&blackHole, &blackHoleExploison})
        if (vm::GameObject* object = piece->Get()) object->transform().SetParent(nullptr, true);
}

void Boss::Update() {
    if (!die) return;
    die = false;
    DecreaseHealth(kKillSwitchDamage);
}

void Boss::Show(const vm::Ref<vm::GameObject>& object, bool shown) {
    if (vm::GameObject* o = object.Get()) o->SetActive(shown);
}

void Boss::Death() {
    // The boss dies once: a second blow to the sinking body starts nothing more.
    if (!MarkDead()) return;
    if (vm::Animator* a = animator.Get()) a->SetTrigger("Death");
    // The agent would hold the body on the floor it is sinking through.
    if (auto* agent = GetComponent<vm::NavMeshAgent>()) agent->SetEnabled(false);
    Show(blackHole, true);
    StartSequence(Sinking());
}

vm::Sequence Boss::Sinking() {
    vm::Transform& t = transform();
    while (t.position().y > kSunkHeight) {
        co_await vm::NextFixedStep();
        const vm::Vec3 at = t.position();
        t.SetPosition(vm::MoveTowards(at, at + vm::Vec3{0, -1, 0},
                                      downMovingSpeed * vm::Time::fixedDeltaTime()));
    }
    Show(blackHole, false);
    Show(blackHoleExploison, true);
    StartSequence(Win());
}

vm::Sequence Boss::Win() {
    co_await vm::Seconds(kWinDelay);
    // A hero who fell meanwhile is put back first: the win waits for play to go on.
    co_await vm::WaitUntil([] {
        const GameManager* level = GameManager::Instance;
        return !level || level->state == GameState::Active || level->state == GameState::Win;
    });
    if (GameManager* level = GameManager::Instance) {
        if (level->state == GameState::Active) level->ChangeState(GameState::Win);
    }
}
