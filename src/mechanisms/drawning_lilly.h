#pragma once
#include <utility>
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

namespace vm {
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace vm

/// A floating lily pad or ice floe on a deadly fluid. It drifts gently back and
/// forth along its right side; shortly after a hero steps on it, it is given to
/// physics and sinks (and, when `isDisapearing`, is gone two seconds later). From
/// the touch on, its model bobs and darkens, so a player sees that it is going.
class DrawningLilly : public vm::Component, public IMechanismState {
  public:
    static constexpr float kDefaultTriggerTime = 0.035f;
    static constexpr float kDisappearDelay = 2;
    static constexpr float kMinOffset = 0.25f, kMaxOffset = 0.5f;
    static constexpr float kMinSpeed = 0.1f, kMaxSpeed = 0.3f;

    vm::Ref<vm::Rigidbody> rb;
    vm::Vec3 destinationPoint{0};
    vm::Vec3 direction{0};
    float speed = 0;
    float offset = 0;
    bool isDrawning = false;
    /// Seconds between a hero's touch and the sinking; 0 means 0.035.
    float triggerTime = 0;
    bool isDisapearing = false;
    vm::Vec3 initialPosition{0};
    vm::Quat initialRotation{1, 0, 0, 0};

    // ---- the warning a player sees
    /// The model that bobs and darkens (none: no warning is shown).
    vm::Ref<vm::GameObject> looks;
    /// Half the height of the bob, in metres.
    float warningBob = 0.05f;
    /// Bobs per second.
    float warningRate = 3;
    /// Share of its colour the model has lost once it sinks (0..1).
    float warningDarkening = 0.55f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    nlohmann::json MechanismState() const override;

    /// Back afloat where it was created, drifting again.
    void Chekpointed();
    /// A hero has touched it and it has not come back since.
    bool warned() const { return warnedFor_ >= 0; }

    static void Reflect(vm::FieldList<DrawningLilly>& f);

  private:
    vm::Sequence Sink();
    void ShowWarning(float seconds);
    std::vector<std::pair<vm::Ref<vm::MeshRenderer>, vm::Color>> colours_;
    vm::Vec3 looksRest_{0};
    float warnedFor_ = -1;  // seconds since the first touch; below 0 when untouched
};
