#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// The first floating piece of a chain laid across a gap when the level starts:
/// it adds `numberOfObjects` copies of `fillObjetPrefab` in a straight line ahead
/// of itself, each a little bigger or smaller at random, and lays the chain anew
/// (new sizes, same places) whenever the level is restored from a checkpoint.
class FillGapScript : public vm::Component {
  public:
    int numberOfObjects = 0;
    float sizeOffset = 0;
    float distanceBetweeObjects = 0;
    vm::Prefab fillObjetPrefab;
    std::vector<vm::Ref<vm::GameObject>> objectsList;
    vm::Vec3 initialPosition{0};
    vm::Quat initialRotation{1, 0, 0, 0};
    vm::Ref<vm::GameObject> previousObject;

    void Awake() override;
    void Start() override;
    void StartFromCheckpoint();

    static void Reflect(vm::FieldList<FillGapScript>& f);

  private:
    vm::Sequence SubscribeWhenCheckpointsExist();
    void BuildChain();
};
