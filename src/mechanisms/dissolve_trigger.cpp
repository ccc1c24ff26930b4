/*
 * Raises one shader value on a list of renderers over time, then returns it to 0. Awake makes the
 * surfaces whole and ties the button to StartDissolveMaterial, which runs DissolveSequence with
 * currenty as its progress.
 */
#include "mechanisms/dissolve_trigger.h"

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(DissolveTrigger, vm::Component)

void DissolveTrigger::Reflect(vm::FieldList<DissolveTrigger>& f) {
    f.Add("listDisolveMaterials", &DissolveTrigger::listDisolveMaterials);
    f.Add("speed", &DissolveTrigger::speed);
    f.Add("max", &DissolveTrigger::max);
    f.Add("currenty", &DissolveTrigger::currenty);
    f.Add("button", &DissolveTrigger::button);
}

void DissolveTrigger::Awake() {
    InitDissolveMaterial();
    if (vm::Button* press = button.Get())
        press->onClick.AddListener(this, [this] { StartDissolveMaterial(); });
}

void DissolveTrigger::InitDissolveMaterial() {
    currenty = 0;
    SetDissolveValue(0);
}

void DissolveTrigger::ResetEffect() {
    InitDissolveMaterial();
}

void DissolveTrigger::SetDissolveValue(float value) {
    for (const auto& entry : listDisolveMaterials) {
        if (vm::MeshRenderer* renderer = entry.Get())
            renderer->material.SetFloat("_Dissolve", value);
    }
}

void DissolveTrigger::StartDissolveMaterial() {
    // A second start begins again from whole rather than running twice as fast.
    if (dissolving_) StopSequence(running_);
    // A stopped sequence never reaches its own closing lines, so the progress has to be cleared
    // here.
    currenty = 0;
    running_ = StartSequence(DissolveSequence());
}

vm::Sequence DissolveTrigger::DissolveSequence() {
    dissolving_ = true;
    // With speed 0.5 and max 1 this lasts about 2 seconds. The value is written before it grows,
    // so the last one shown is still below max.
    while (currenty < max) {
        SetDissolveValue(currenty);
        currenty += speed * vm::Time::deltaTime();
        co_await vm::NextFrame();
    }
    currenty = 0;
    SetDissolveValue(0);
    dissolving_ = false;
}
