/*
 * Turns off the light beside this component on creation, if there is one.
 */
#include "mechanisms/torch.h"

#include "platform/render/light.h"

VM_REGISTER_COMPONENT(Torch, vm::Component)

void Torch::Awake() {
    if (vm::Light* light = GetComponent<vm::Light>()) light->SetEnabled(false);
}
