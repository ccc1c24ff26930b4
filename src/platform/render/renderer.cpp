/*
 * Ties being enabled to being known by the render system: enabling registers the object, disabling
 * unregisters it, and both do nothing when the engine has no render system.
 */
#include "platform/render/renderer.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/render_system.h"

namespace vm {

void Renderer::Reflect(FieldList<Renderer>& f) {
    f.Add("castShadows", &Renderer::castShadows);
    f.Add("receiveShadows", &Renderer::receiveShadows);
}

void Renderer::OnEnable() {
    if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->Register(*this);
}

void Renderer::OnDisable() {
    if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->Unregister(*this);
}

VM_REGISTER_COMPONENT(Renderer, Component)

}  // namespace vm
