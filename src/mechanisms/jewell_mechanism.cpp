/*
 * Compares the jewels now on rims with the number that can reach one, and calls the derived
 * class's hooks on the result. Start sets the target, then the rims move heroesOnStones up and
 * down through the two HeroWithJewell methods.
 */
#include "mechanisms/jewell_mechanism.h"

#include "mechanisms/jewel_key.h"
#include "mechanisms/jewel_rim.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(JewellMechanism, vm::Component)

void JewellMechanism::Reflect(vm::FieldList<JewellMechanism>& f) {
    f.Add("totalJewelsOnLevel", &JewellMechanism::totalJewelsOnLevel);
    f.Add("heroesOnStones", &JewellMechanism::heroesOnStones);
}

namespace {
// Uses the same Matches test as the rims, so a jewel is counted only if some rim would accept it.
bool HasRim(const JewelColorField& color) {
    for (const JewelRim* rim : vm::FindObjectsOfType<JewelRim>()) {
        if (rim->color.Matches(color)) return true;
    }
    return false;
}
}  // namespace

void JewellMechanism::Start() {
    // The field can be loaded from the data, so the count starts afresh here.
    totalJewelsOnLevel = 0;
    for (const JewelKey* jewel : vm::FindObjectsOfType<JewelKey>()) {
        if (!jewel->color.known) continue;  // reported where the data wrote it
        if (!HasRim(jewel->color)) {
            vm::Log::Content(jewel->transform().Path(), "color",
                             vm::Concat("no ", jewel->color.Name(),
                                        " rim in the level; the jewel doors open without it"));
            continue;
        }
        ++totalJewelsOnLevel;
    }
}

void JewellMechanism::HeroWithJewellOn() {
    ++heroesOnStones;
    // With three countable jewels the hook runs on the third arrival, and again if one leaves and
    // returns.
    if (heroesOnStones >= totalJewelsOnLevel) AllHeroesOnStones();
}

void JewellMechanism::HeroWithJewellOut() {
    --heroesOnStones;
    // Runs on each departure, even when the set was not complete, so a derived class must cope
    // with it when nothing has opened.
    NotAllHeroesOnStones();
}

nlohmann::json JewellMechanism::MechanismState() const {
    return {{"jewelsOnRims", heroesOnStones}, {"jewels", totalJewelsOnLevel}};
}
