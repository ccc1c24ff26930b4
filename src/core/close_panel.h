/*
 * Declares the closing button: Awake hooks up the click, and CloseCurrentPanel can also be called
 * directly from code.
 */
#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A button that hides a panel.
class ClosePanel : public vm::Component {
  public:
    vm::Ref<vm::GameObject> panel;

    void CloseCurrentPanel();

    void Awake() override;

    static void Reflect(vm::FieldList<ClosePanel>& f);
};
