/*
 * Leaves the choice of taker and the carrying to CarriedItem, and adds the jewel's colour to the
 * state that reports.
 */
#include "mechanisms/jewel_key.h"

VM_REGISTER_COMPONENT(JewelKey, vm::Component)

void JewelKey::Reflect(vm::FieldList<JewelKey>& f) {
    f.Add("color", &JewelKey::color);
    f.Add("isCarried", &JewelKey::isCarried);
}

void JewelKey::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = carrying_.Taker(other);
    if (!hero) return;
    // A jewel has no pickup template, unlike a key, so an empty one is passed.
    carrying_.Carry(*this, *hero, vm::Prefab{});
    isCarried = true;
}

nlohmann::json JewelKey::MechanismState() const {
    nlohmann::json state = carrying_.State();
    state["color"] = color.Name();
    return state;
}
