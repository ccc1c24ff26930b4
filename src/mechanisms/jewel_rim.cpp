/*
 * Tracks which matching jewels are on the rim and passes their arrivals and departures to the
 * level's JewellMechanism. holding_ filters out repeated enters and unmatched exits, so the calls
 * to the doors stay paired, and it decides when the lightning goes out. Start looks up the doors;
 * without them the rim still lights.
 */
#include "mechanisms/jewel_rim.h"

#include <algorithm>

#include "mechanisms/jewel_key.h"
#include "mechanisms/jewell_mechanism.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/lightning_bolt.h"

VM_REGISTER_COMPONENT(JewelRim, vm::Component)

void JewelRim::Reflect(vm::FieldList<JewelRim>& f) {
    f.Add("color", &JewelRim::color);
    f.Add("lightning", &JewelRim::lightning);
    f.Add("mechanism", &JewelRim::mechanism);
}

void JewelRim::Start() {
    mechanism = vm::FindObjectOfType<JewellMechanism>();
    if (!mechanism) {
        vm::Log::Content(transform().Path(), "mechanism",
                         "no jewel doors in the level; the rim lights and opens nothing");
    }
    // Done before the early return below, so a rim whose lightning has no bolt component starts
    // dark as well.
    ShowLightning(false);
    vm::GameObject* bolt = lightning.Get();
    auto* effect = bolt ? bolt->GetComponent<vm::LightningBolt>() : nullptr;
    if (!effect) return;
    // The first jewel found of the rim's colour becomes the bolt's source. With two of that colour
    // the bolt stays tied to that one, whichever of them arrives.
    for (JewelKey* jewel : vm::FindObjectsOfType<JewelKey>()) {
        if (jewel->color.Matches(color)) {
            effect->source = &jewel->gameObject();
            return;
        }
    }
}

// Looks on the collider's own object only: the jewel's collider has to come onto the rim, and the
// hero's own does not count.
JewelKey* JewelRim::MatchingJewel(const vm::Collider& other) const {
    JewelKey* jewel = other.gameObject().GetComponent<JewelKey>();
    return jewel && jewel->color.Matches(color) ? jewel : nullptr;
}

void JewelRim::OnTriggerEnter(vm::Collider& other) {
    JewelKey* jewel = MatchingJewel(other);
    if (!jewel) return;
    // A jewel already listed may enter again, for example through a second collider. Counting it
    // twice would let one jewel stand for two at the doors.
    const bool already =
        std::any_of(holding_.begin(), holding_.end(),
                    [&](const vm::Ref<JewelKey>& held) { return held.Get() == jewel; });
    if (already) return;
    holding_.emplace_back(jewel);
    ShowLightning(true);
    if (JewellMechanism* doors = mechanism.Get()) doors->HeroWithJewellOn();
}

void JewelRim::OnTriggerExit(vm::Collider& other) {
    JewelKey* jewel = MatchingJewel(other);
    if (!jewel) return;
    auto it = std::find_if(holding_.begin(), holding_.end(),
                           [&](const vm::Ref<JewelKey>& held) { return held.Get() == jewel; });
    // A jewel that was not recorded coming in must not be reported leaving, or the doors' count
    // would drop below the jewels present.
    if (it == holding_.end()) return;
    holding_.erase(it);
    // With two jewels on the rim, the first to leave keeps the lightning on, yet the doors are
    // told of both departures.
    if (holding_.empty()) ShowLightning(false);
    if (JewellMechanism* doors = mechanism.Get()) doors->HeroWithJewellOut();
}

void JewelRim::ShowLightning(bool shown) {
    if (vm::GameObject* bolt = lightning.Get()) bolt->SetActive(shown);
}

nlohmann::json JewelRim::MechanismState() const {
    return {{"color", color.Name()}, {"lit", holdsJewel()}};
}
