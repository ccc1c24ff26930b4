#pragma once
// Surface looks. A material is a small value: each renderer owns its copy, so a
// script can fade or dissolve one object without touching the others that share
// the same asset. Assets live in assets/Materials/<Name>.json.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

/// How a surface blends with what is behind it.
enum class BlendMode {
    Opaque,       // writes depth, casts shadows
    Transparent,  // alpha blended, sorted back to front
    SeeThrough,   // a ghostly, rim-lit variant for invisibility and scenery fading
    Additive      // glows: effects, sparks, bolts
};

struct Material {
    /// The asset it came from ("Materials/Stone"); empty for one written inline.
    std::string name;
    Color color{0.8f, 0.8f, 0.8f, 1};
    /// Light the surface gives off regardless of lighting (rgb; a scales it).
    Color emission{0, 0, 0, 1};
    BlendMode mode = BlendMode::Opaque;
    /// Faceted shading from the face normals; off gives smooth shading on round shapes.
    bool flatShading = true;
    /// Strength of the highlight, 0 for matte.
    float smoothness = 0.15f;
    /// Named float parameters ("_Dissolve": 0 whole .. 1 gone).
    std::vector<std::pair<std::string, float>> floats;

    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    bool HasFloat(std::string_view key) const;
    float dissolve() const { return GetFloat("_Dissolve"); }
    /// Drawn in the sorted transparent pass.
    bool transparent() const {
        return mode != BlendMode::Opaque || color.a < 0.999f || dissolve() > 0;
    }

    /// Reads the object form; keys that are absent keep their current values.
    /// Throws FieldError naming the key that did not fit.
    void ReadJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};

/// A material asset by resource path, or nullopt with `error` set.
std::optional<Material> LoadMaterial(std::string_view resourcePath, std::string* error);

/// A material field is an asset path ("Materials/Stone"), an inline object
/// ({"color": [...], "mode": "Transparent"}), or an inline object with a "base"
/// asset it changes.
template <>
struct FieldCodec<Material> {
    static constexpr FieldKind kKind = FieldKind::Material;
    static std::string Expected() {
        return "a material path \"Materials/Name\" or {\"base\": …, \"color\": [r,g,b,a], "
               "\"emission\": …, "
               "\"mode\": Opaque|Transparent|SeeThrough|Additive, \"flatShading\": bool, "
               "\"smoothness\": n, "
               "\"floats\": {\"_Dissolve\": n}}";
    }
    static nlohmann::json Write(const Material& m) { return m.ToJson(); }
    static void Read(Material& m, const nlohmann::json& j, FieldContext& ctx);
};

}  // namespace vm

VM_ENUM_NAMES(vm::BlendMode, "Opaque", "Transparent", "SeeThrough", "Additive")
