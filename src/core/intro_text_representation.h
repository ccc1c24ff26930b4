/*
 * Declares a component with two text objects, of which Start leaves one active; either reference
 * may be empty, and the other is still switched.
 */
#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The intro's story in the device's language.
class IntroTextRepresentation : public vm::Component {
  public:
    vm::Ref<vm::GameObject> rusText;
    vm::Ref<vm::GameObject> engText;

    void Start() override;

    static void Reflect(vm::FieldList<IntroTextRepresentation>& f) {
        f.Add("rusText", &IntroTextRepresentation::rusText);
        f.Add("engText", &IntroTextRepresentation::engText);
    }
};
