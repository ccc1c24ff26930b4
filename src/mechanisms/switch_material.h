#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"

namespace vm {
class MeshRenderer;
}

/// A surface that changes its look while something stands in its volume (a rune
/// that lights under a foot) and takes its own look back when the last one leaves.
class SwitchMaterial : public vm::Component {
  public:
    vm::Material switchedMaterial;
    vm::Ref<vm::MeshRenderer> meshRenderer;
    vm::Material defaultMaterial;

    bool switched() const { return inside_ > 0; }

    void Awake() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;
    static void Reflect(vm::FieldList<SwitchMaterial>& f);

  private:
    void Show(const vm::Material& material);
    int inside_ = 0;
};
