/*
 * Gives visible elements their shared fields and mixes color with tint; tint is left out of
 * Reflect, being state that Button overwrites in its LateUpdate.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace vm {

void Graphic::Reflect(FieldList<Graphic>& f) {
    f.Add("color", &Graphic::color);
    f.Add("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

VM_REGISTER_COMPONENT(Graphic, Component)

}  // namespace vm
