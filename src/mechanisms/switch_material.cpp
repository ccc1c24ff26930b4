/*
 * Swaps the renderer's material according to a count of the colliders inside the trigger. Awake
 * must save the renderer's own material before the first Show overwrites it, since that copy is
 * what the last exit puts back.
 */
#include "mechanisms/switch_material.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

VM_REGISTER_COMPONENT(SwitchMaterial, vm::Component)

void SwitchMaterial::Reflect(vm::FieldList<SwitchMaterial>& f) {
    f.Add("switchedMaterial", &SwitchMaterial::switchedMaterial);
}

void SwitchMaterial::Awake() {
    meshRenderer = GetComponent<vm::MeshRenderer>();
    if (vm::MeshRenderer* renderer = meshRenderer.Get()) {
        defaultMaterial = renderer->material;
    } else {
        vm::Log::Content(transform().Path(), "SwitchMaterial",
                         "expected a mesh renderer on the same object; nothing changes its look");
    }
}

void SwitchMaterial::OnTriggerEnter(vm::Collider&) {
    inside_ += 1;
    Show(switchedMaterial);
}

void SwitchMaterial::OnTriggerExit(vm::Collider&) {
    // The guard holds the count at zero; at -1, the next enter would only bring it to 0 and
    // switched() would be false with something inside.
    if (inside_ > 0) inside_ -= 1;
    // Two feet on the rune: it stays lit until the last one is off.
    if (inside_ == 0) Show(defaultMaterial);
}

void SwitchMaterial::Show(const vm::Material& material) {
    if (vm::MeshRenderer* renderer = meshRenderer.Get()) renderer->material = material;
}
