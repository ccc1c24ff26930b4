/*
 * Holds a light's serialised settings, tells the render system when a light is enabled or
 * disabled, and computes the flickering intensity from the time passed in, with no state kept
 * between calls.
 */
#include "platform/render/light.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/render_system.h"

namespace vm {

void Light::Reflect(FieldList<Light>& f) {
    f.Add("lightType", &Light::lightType);
    f.Add("color", &Light::color);
    f.Add("intensity", &Light::intensity);
    f.Add("range", &Light::range);
    f.Add("shadows", &Light::shadows);
    f.Add("shadowStrength", &Light::shadowStrength);
    f.Add("flicker", &Light::flicker);
}

namespace {
// Does nothing when there is no current engine or it has no render system.
void LightsChanged() {
    Engine* engine = Engine::TryCurrent();
    if (RenderSystem* system = engine ? engine->GetSystem<RenderSystem>() : nullptr)
        system->OnLightsChanged();
}
}  // namespace

void Light::OnEnable() {
    LightsChanged();
}

void Light::OnDisable() {
    LightsChanged();
}

float Light::IntensityAt(double time) const {
    if (flicker <= 0) return intensity;
    // Two incommensurate waves and a per-object phase read as fire, not as a pulse.
    const double phase = static_cast<double>(gameObject().creationOrder()) * 1.7;
    const double wave =
        0.55 * std::sin(time * 11.0 + phase) + 0.45 * std::sin(time * 23.7 + phase * 2.3);
    // Flicker only dims: the wave stays within -1..1, so flicker 1 moves between full and half
    // intensity, and 0.4 goes down to 0.8.
    return intensity * static_cast<float>(1.0 - flicker * 0.25 * (1.0 + wave));
}

VM_REGISTER_COMPONENT(Light, Component)

}  // namespace vm
