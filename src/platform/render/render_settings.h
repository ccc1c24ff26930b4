#pragma once
// The look of a scene: ambient light, fog and the sky colour. A scene names a
// theme in its settings ("theme": "Forest" reads Materials/Themes/Forest.json)
// and may change single values under "render": {"fogEnd": 60}.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace vm {

struct RenderSettings {
    Color ambientSky{0.55f, 0.6f, 0.7f, 1};
    Color ambientGround{0.3f, 0.27f, 0.25f, 1};
    Color fogColor{0.62f, 0.72f, 0.82f, 1};
    /// Fog starts at fogStart metres from the eye and hides everything past fogEnd.
    float fogStart = 25;
    float fogEnd = 90;
    bool fog = true;
    Color skyColor{0.55f, 0.7f, 0.85f, 1};
    /// Shadows reach this far from the main camera.
    float shadowDistance = 45;
    /// Side of the square shadow map in texels.
    int shadowResolution = 2048;
    /// Gaps in the ground: what lies below pitTop darkens toward pitColor and is
    /// pitDarkness (0..1) of the way there pitDepth metres down; a depth of 0 turns it off.
    float pitTop = 0;
    float pitDepth = 2.5f;
    float pitDarkness = 0.95f;
    Color pitColor{0.02f, 0.015f, 0.03f, 1};

    /// Applies the keys present in `j`; reports the first one that does not fit.
    bool Apply(const nlohmann::json& j, std::string* error);
    /// Theme then overrides, from a scene's settings object. Problems are logged
    /// with the file and key, and the defaults stay for what could not be read.
    static RenderSettings FromScene(const nlohmann::json& sceneSettings,
                                    std::string_view sceneName);
};

}  // namespace vm
