#include "mechanisms/key_color_look.h"

#include <string>

#include "mechanisms/jewel_key.h"
#include "mechanisms/jewel_rim.h"
#include "mechanisms/key.h"
#include "mechanisms/lock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(KeyColorLook, vm::Component)

namespace {
/// The colour of the piece this look belongs to; "" when it has none.
std::string ColorAbove(const vm::Component& self) {
    if (const auto* key = self.GetComponentInParent<Key>()) return key->keyType.Name();
    if (const auto* lock = self.GetComponentInParent<Lock>()) return lock->keyType.Name();
    if (const auto* jewel = self.GetComponentInParent<JewelKey>()) return jewel->color.Name();
    if (const auto* rim = self.GetComponentInParent<JewelRim>()) return rim->color.Name();
    return "";
}
}  // namespace

void KeyColorLook::Awake() {
    // An unknown colour shows no look: a piece that matches nothing.
    const std::string shown = ColorAbove(*this);
    for (vm::Transform* child : transform().children()) {
        child->gameObject().SetActive(child->gameObject().name() == shown);
    }
}
