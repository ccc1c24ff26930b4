#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

template <class T>
class FieldList;

enum class LightType { Directional, Point };

/// The sun (one directional light casts the shadows) or a torch (point light).
class Light : public Component {
  public:
    LightType lightType = LightType::Point;
    Color color{1, 0.95f, 0.85f, 1};
    float intensity = 1;
    /// Point lights fade to nothing at this distance.
    float range = 8;
    /// Only the brightest directional light casts shadows.
    bool shadows = true;
    /// How dark full shadow is, 0..1.
    float shadowStrength = 0.75f;
    /// Torches waver: 0 steady, 1 strong flicker.
    float flicker = 0;

    static void Reflect(FieldList<Light>& f);
    /// Intensity at a moment, with the flicker applied.
    float IntensityAt(double time) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vm

VM_ENUM_NAMES(vm::LightType, "Directional", "Point")
