/*
 * Turns collider enter and exit events into one count per pillar for the central pillar. The first
 * collider in aims and lights the bolt, then calls AddPillar; the last one out darkens it, then
 * calls RemovePillar. Both paths share standing_, which holds how many colliders of a pillar are
 * inside.
 */
#include "mechanisms/lightning_pillar_platform.h"

#include <algorithm>

#include "mechanisms/lightning_central_pillar.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(LightningPillarPlatform, vm::Component)

namespace {
/// Where a pillar's bolt should land on the central pillar: its "Crown" when the
/// template gives it one.
vm::GameObject* BoltEnd(LightningCentralPillar& central) {
    vm::Transform* crown = central.transform().Find("Crown");
    return crown ? &crown->gameObject() : &central.gameObject();
}
}  // namespace

void LightningPillarPlatform::Reflect(vm::FieldList<LightningPillarPlatform>& f) {
    f.Add("color", &LightningPillarPlatform::color);
    f.Add("centralPillar", &LightningPillarPlatform::centralPillar);
    f.Add("glow", &LightningPillarPlatform::glow);
}

void LightningPillarPlatform::Start() {
    // The search result replaces any link read from the data.
    centralPillar = vm::FindObjectOfType<LightningCentralPillar>();
    if (!centralPillar) {
        vm::Log::Content(transform().Path(), "centralPillar",
                         "no central pillar in the level; pillars on this platform light only "
                         "themselves");
    }
    ShowGlow();
}

void LightningPillarPlatform::OnTriggerEnter(vm::Collider& other) {
    LightningPillar* pillar = other.GetComponentInParent<LightningPillar>();
    if (!pillar) return;
    // Entries are matched by address alone, without following the pointer; the Ref beside it tells
    // whether that pillar still exists.
    auto it = std::find_if(standing_.begin(), standing_.end(),
                           [pillar](const Standing& s) { return s.identity == pillar; });
    if (it != standing_.end() && it->pillar) {
        it->colliders += 1;
        return;
    }
    if (it != standing_.end()) standing_.erase(it);
    standing_.push_back({vm::Ref<LightningPillar>(pillar), pillar, 1});
    LightningCentralPillar* central = centralPillar.Get();
    if (central) pillar->AimLightningAt(BoltEnd(*central));
    pillar->LightningSwitcher(true);
    ShowGlow();
    if (central) central->AddPillar();
}

void LightningPillarPlatform::OnTriggerExit(vm::Collider& other) {
    const LightningPillar* pillar = other.GetComponentInParent<LightningPillar>();
    auto it = std::find_if(standing_.begin(), standing_.end(),
                           [pillar](const Standing& s) { return s.identity == pillar; });
    // The order of the tests matters: the count drops only for a pillar found in the list. With
    // two colliders the first exit gives 2 - 1 = 1 and returns, the second gives 0 and goes on.
    if (!pillar || it == standing_.end() || --it->colliders > 0) return;
    if (LightningPillar* leaving = it->pillar.Get()) leaving->LightningSwitcher(false);
    standing_.erase(it);
    // Must follow the erase, because occupied() reads standing_; the glow stays on if another
    // pillar is still there.
    ShowGlow();
    if (LightningCentralPillar* central = centralPillar.Get()) central->RemovePillar();
}

void LightningPillarPlatform::ShowGlow() {
    if (vm::GameObject* light = glow.Get()) light->SetActive(occupied());
}

nlohmann::json LightningPillarPlatform::MechanismState() const {
    return {{"color", vm::EnumNames<PillarColor>::kNames[static_cast<size_t>(color)]},
            {"occupied", occupied()}};
}
