#pragma once
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The heroes standing on the upgrade screen's plate: only those already in the
/// party. Piere joins after level 1, Lamlin after level 2.
class PlatformRepresentation : public vm::Component {
  public:
    vm::Ref<vm::GameObject> alieonor;
    vm::Ref<vm::GameObject> piere;
    vm::Ref<vm::GameObject> lambert;

    /// The heroes of the party, in the order the plate brings them to the front.
    static std::vector<HeroName> Party(int completedLevel);

    void Awake() override;

    static void Reflect(vm::FieldList<PlatformRepresentation>& f) {
        f.Add("alieonor", &PlatformRepresentation::alieonor);
        f.Add("piere", &PlatformRepresentation::piere);
        f.Add("lambert", &PlatformRepresentation::lambert);
    }
};
