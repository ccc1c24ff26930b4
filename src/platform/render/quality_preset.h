#pragma once
// Graphics quality presets: what a frame may spend on edges and shadows. The game
// asks for a preset by number (QualitySettings); the device may hold it lower, as a
// software renderer does, where every sample and shadow tap is CPU time.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm {

struct QualityPreset {
    std::string name = "Fine";
    /// Samples per pixel of the drawn picture; 0 or 1 draws without multisampling.
    int msaaSamples = 4;
    /// Largest side of the sun's shadow map in texels; a theme may ask for less.
    int shadowResolution = 2048;
    /// The shadow filter: a grid of shadowGrid × shadowGrid hardware-compared taps
    /// shadowSpread texels apart (each tap already blends 2 × 2 texels).
    int shadowGrid = 3;
    float shadowSpread = 1.5f;
    /// Whether a tap blends the 2 × 2 texels round it. Without, it reads one texel: a
    /// shadow's edge steps a texel at a time, about a pixel of a phone's screen, and a
    /// software renderer reads and compares a quarter of the texels.
    bool shadowBlend = true;
    /// The share of the window's width and height the world is drawn at, then scaled
    /// up under the UI, which always has every pixel: a software renderer pays for
    /// each pixel it shades.
    float renderScale = 1.0f;
    /// Solid things lay down their depth before any is shaded, so each pixel is shaded
    /// once; it pays while shading is dear, and costs more than it saves once the
    /// shading is as cheap as a depth pass over the same triangles.
    bool depthPrepass = true;
};

class QualityPresets {
  public:
    /// The built-in presets, used when Settings/Quality cannot be read.
    QualityPresets();

    /// Reads a presets object; on a problem reports where in `error` and changes nothing.
    bool Apply(const nlohmann::json& j, std::string* error);
    /// Settings/Quality from the assets; a problem is logged with the file and place
    /// and the built-in presets stay.
    static QualityPresets Load();

    const std::vector<QualityPreset>& presets() const { return presets_; }
    /// The preset the game asked for, held at or below `ceiling` and inside the list.
    const QualityPreset& At(int level, int ceiling) const;
    /// The highest preset a GL renderer of this name should draw with.
    int CeilingFor(std::string_view rendererName) const;
    int top() const { return static_cast<int>(presets_.size()) - 1; }

  private:
    std::vector<QualityPreset> presets_;
    std::vector<std::string> softwareRenderers_;
    int softwarePreset_ = 0;
};

}  // namespace vm
