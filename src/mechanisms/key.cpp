/*
 * Lets a hero pick the key up and removes it once KeyUsed is called. CarriedItem holds who carries
 * it, while used_ blocks both a later pickup and a second use. Start only checks that a matching
 * lock exists and reports when none does; the key works the same either way.
 */
#include "mechanisms/key.h"

#include "heroes/hero.h"
#include "mechanisms/lock.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/orbit_motion.h"

VM_REGISTER_COMPONENT(Key, vm::Component)

void Key::Reflect(vm::FieldList<Key>& f) {
    f.Add("keyType", &Key::keyType);
    f.Add("pickupPrefab", &Key::pickupPrefab);
    f.Add("isCarried", &Key::isCarried);
}

void Key::Start() {
    if (!keyType.known) return;  // already reported where the data wrote it
    for (const Lock* lock : vm::FindObjectsOfType<Lock>()) {
        if (lock->keyType.Matches(keyType)) return;
    }
    vm::Log::Content(transform().Path(), "keyType",
                     vm::Concat("no ", keyType.Name(),
                                " lock in the level; the key can be carried but opens nothing"));
}

void Key::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = carrying_.Taker(other);
    if (!hero || used_) return;
    carrying_.Carry(*this, *hero, pickupPrefab);
    isCarried = true;
    // It rides still above the hero's head, without the glow that marks a key to find.
    if (auto* hover = GetComponent<vm::OrbitMotion>()) hover->SetEnabled(false);
    // Only the first child is switched off, so the glow has to come first among the key's
    // children. A key without children is left as it is.
    const auto& children = transform().children();
    if (!children.empty()) children.front()->gameObject().SetActive(false);
}

Hero* Key::Carrier() const {
    return carrying_.Carrier();
}

void Key::KeyUsed() {
    // A repeated call must not spawn the effect, play the sound or destroy the object again.
    if (used_) return;
    used_ = true;
    // The pickup template serves again as the vanishing effect, placed where the key is now, so it
    // is spawned before the key is destroyed.
    if (pickupPrefab) vm::Instantiate(pickupPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    PlayMechanismSound(&SoundManager::lockSound);
    vm::Destroy(&gameObject());
}

nlohmann::json Key::MechanismState() const {
    nlohmann::json state = carrying_.State();
    state["color"] = keyType.Name();
    state["used"] = used_;
    return state;
}
