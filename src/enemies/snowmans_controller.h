#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

class SnowmanAI;

/// The snowmen of a level wake together: once one is alarmed, all are.
class SnowmansController : public vm::Component {
  public:
    static constexpr vm::Singleton<SnowmansController> Instance{};

    std::vector<vm::Ref<SnowmanAI>> snowmanAIs;

    void UnitedAttack();
    /// A snowman that comes after the first frame (summoned, or placed late) joins in.
    void Enlist(SnowmanAI& snowman);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<SnowmansController>&) {}
};
