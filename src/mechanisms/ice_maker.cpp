/*
 * Spawns an unrotated ice block at its own position on a tile press. A missing template is
 * reported at the start, and each press then does nothing.
 */
#include "mechanisms/ice_maker.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(IceMaker, vm::Component)

void IceMaker::Reflect(vm::FieldList<IceMaker>& f) {
    f.Add("icePrefab", &IceMaker::icePrefab);
}

void IceMaker::Start() {
    if (!icePrefab) {
        vm::Log::Content(transform().Path(), "IceMaker/icePrefab",
                         "expected the ice block's template, got none; the tile drops nothing");
    }
}

void IceMaker::HeroOnButton() {
    if (!icePrefab) return;
    // Only a spawn that returned an object is counted, so a failed one does not show in the state.
    if (vm::Instantiate(icePrefab, transform().position(), vm::Quat{1, 0, 0, 0})) dropped_ += 1;
}

nlohmann::json IceMaker::MechanismState() const {
    return {{"dropped", dropped_}};
}
