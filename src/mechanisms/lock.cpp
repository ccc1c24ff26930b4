/*
 * Spends one matching key to open the linked object, then removes the lock. Awake only reports an
 * empty link; the lock goes on working, and the key is still used up.
 */
#include "mechanisms/lock.h"

#include "mechanisms/key.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(Lock, vm::Component)

void Lock::Reflect(vm::FieldList<Lock>& f) {
    f.Add("keyType", &Lock::keyType);
    f.Add("lockOpenedPrefab", &Lock::lockOpenedPrefab);
    f.Add("connectedObject", &Lock::connectedObject);
}

void Lock::Awake() {
    if (!connectedObject) {
        connectedObject.ReportEmpty(
            *this, "connectedObject",
            "an object a lock opens (a lock door, iron fence or spiked gate)",
            "; the lock takes its key and opens nothing");
    }
}

void Lock::OnTriggerEnter(vm::Collider& other) {
    // The Key must sit on the collider's own object; parents are not searched.
    Key* key = other.gameObject().GetComponent<Key>();
    // One key opens one lock, even when two of its colour overlap.
    if (opened_ || !key || key->used() || !key->keyType.Matches(keyType)) return;
    // Set before the calls below, so a trigger event raised while they run finds the lock already
    // spent.
    opened_ = true;
    if (lockOpenedPrefab)
        vm::Instantiate(lockOpenedPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (ILockConnected* opens = connectedObject.Get()) opens->Unlocked();
    key->KeyUsed();
    vm::Destroy(&gameObject());
}

nlohmann::json Lock::MechanismState() const {
    return {{"color", keyType.Name()}, {"open", opened_}};
}
