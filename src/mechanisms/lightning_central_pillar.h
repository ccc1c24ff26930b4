#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/linked.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class Rigidbody;
class Transform;
}  // namespace vm

/// The heart of the pillar puzzle. With four pillars on their platforms it gathers
/// a lightning for a second, then an explosion throws the two door parts open.
class LightningCentralPillar : public vm::Component, public IMechanismState {
  public:
    vm::Ref<vm::GameObject> centralLightning;
    Linked<vm::Rigidbody> doorSectionRb1, doorSectionRb2;
    vm::Ref<vm::Transform> exploisonPosition;
    vm::Prefab exploisonPrefab;
    int pillarsOnPlatforms = 0;
    /// Shared by every explosion sequence under way.
    float timer = 0;

    static constexpr int kPillarsNeeded = 4;
    static constexpr float kGatherSeconds = 1;
    static constexpr float kDoorImpulse = 2.5f;

    void AddPillar();
    void RemovePillar();
    void CheckExploisonCondition();
    void BlowDoors();
    int doorsBlown() const { return doorsBlown_; }

    void Awake() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<LightningCentralPillar>& f);

  private:
    vm::Sequence ExploisonSequence();
    void ThrowOpen(vm::Rigidbody* section, vm::Vec3 at);
    int doorsBlown_ = 0;
    int pending_ = 0;
};
