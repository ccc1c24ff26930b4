#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Animator;
}
class Hero;
class DirectionJoystickScript;
class FirstActionButton;
class SecondActionButton;

/// The link between the HUD and one hero. All three controllers hear the same
/// joystick and buttons; only the active hero's acts. The controller runs its
/// animator once per physics step, so every state behaviour of the hero does.
class CommonHeroAI : public vm::Component {
  public:
    HeroName heroName = HeroName::AlieonorTheMessenger;
    vm::Ref<Hero> hero;
    vm::Ref<vm::Animator> animator;
    vm::Ref<DirectionJoystickScript> joystickScript;
    vm::Ref<FirstActionButton> firstBtn;
    vm::Ref<SecondActionButton> secondBtn;
    /// The joystick direction as (x, y, 0) while this hero is active; otherwise the last one.
    vm::Vec3 moveDirection{0};

    vm::Vec3 GetMoveDirection() const { return moveDirection; }

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void FirstActionButtonDown() = 0;
    virtual void FirstActionButtonUp() = 0;
    virtual void SecondActionButtonDown() = 0;
    virtual void SecondActionButtonUp() = 0;
    /// Never used by the game: every controller refuses them (std::logic_error).
    virtual void SetFirstActionDuration(float duration) = 0;
    virtual void SetSecondActionDuration(float duration) = 0;

    static void Reflect(vm::FieldList<CommonHeroAI>& f);

  protected:
    bool IsHeroActive() const;
    virtual void HeroesDeath();
    /// Lets the dying state go back to play after a checkpoint restore.
    void StartFromCheckpoint();
    [[noreturn]] static void NotImplemented(const char* operation);

  private:
    /// Finds the HUD controls and subscribes to the buttons; the HUD may join the
    /// scene after the heroes, so the first frame tries again.
    void ConnectToHud();
    bool connected_ = false;
};
