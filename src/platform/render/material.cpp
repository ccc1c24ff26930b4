/*
 * Reads materials from JSON, by resource path or inline, and writes them back.
 * FieldCodec<Material>::Read chooses the starting material and ReadJson lays the given properties
 * over it, so properties that are absent keep their earlier values. Parsing reports trouble by
 * throwing FieldError, while LoadMaterial turns that into an empty result and a message. A loaded
 * material's name is its resource path, which ToJson writes out as "base".
 */
#include "platform/render/material.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

// A missing key leaves out untouched. Errors are thrown again with the key in front, so the
// message says which property was wrong.
template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out) {
    if (!j.contains(key)) return;
    FieldContext ctx;
    try {
        FieldCodec<T>::Read(out, j[key], ctx);
    } catch (const FieldError& e) {
        throw FieldError(Concat("\"", key, "\": ", e.what()));
    }
}

}  // namespace

float Material::GetFloat(std::string_view key, float fallback) const {
    for (const auto& [k, v] : floats) {
        if (k == key) return v;
    }
    return fallback;
}

// Replaces the value of an existing key or appends a new one, so a name set through here appears
// once and lookups, which stop at the first match, find the latest value.
void Material::SetFloat(std::string_view key, float value) {
    for (auto& [k, v] : floats) {
        if (k == key) {
            v = value;
            return;
        }
    }
    floats.emplace_back(std::string(key), value);
}

bool Material::HasFloat(std::string_view key) const {
    for (const auto& kv : floats) {
        if (kv.first == key) return true;
    }
    return false;
}

// Unknown keys are refused before anything changes, but a bad value further on can leave earlier
// properties already set, so callers read into a separate Material. "base" and "name" are accepted
// here without being applied.
void Material::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw FieldError(FieldCodec<Material>::Expected());
    static constexpr const char* kKeys[] = {"base", "name",        "color",      "emission",
                                            "mode", "flatShading", "smoothness", "floats"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) throw FieldError(Concat("no material property \"", key, "\""));
    }
    ReadKey(j, "color", color);
    ReadKey(j, "emission", emission);
    ReadKey(j, "mode", mode);
    ReadKey(j, "flatShading", flatShading);
    ReadKey(j, "smoothness", smoothness);
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) throw FieldError("\"floats\": an object of name → number");
        // Entries are merged into the existing floats; names not listed here keep their values.
        for (const auto& [key, value] : j["floats"].items()) {
            if (!value.is_number()) throw FieldError(Concat("\"floats\"/\"", key, "\": a number"));
            SetFloat(key, value.get<float>());
        }
    }
}

nlohmann::json Material::ToJson() const {
    nlohmann::json j = {{"color", FieldCodec<Color>::Write(color)},
                        {"emission", FieldCodec<Color>::Write(emission)},
                        {"mode", FieldCodec<BlendMode>::Write(mode)},
                        {"flatShading", flatShading},
                        {"smoothness", smoothness},
                        {"floats", nlohmann::json::object()}};
    // Every property is written beside "base", so reading this back loads the base first and then
    // overrides it.
    if (!name.empty()) j["base"] = name;
    for (const auto& [k, v] : floats) j["floats"][k] = v;
    return j;
}

std::optional<Material> LoadMaterial(std::string_view resourcePath, std::string* error) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        if (error) *error = "no engine to load materials from";
        return std::nullopt;
    }
    std::string loadError;
    auto json = engine->resources().LoadJson(resourcePath, &loadError);
    if (!json) {
        if (error) *error = loadError;
        return std::nullopt;
    }
    Material m;
    try {
        m.ReadJson(*json);
    } catch (const FieldError& e) {
        if (error) *error = Concat(resourcePath, ".json: ", e.what());
        return std::nullopt;
    }
    // Set after parsing, so the path is the name whatever the JSON holds.
    m.name = std::string(resourcePath);
    return m;
}

// A string replaces the whole material with the one at that path. An object with "base" starts
// from that material; without it, from the current value of m. For example, an object with a base
// and "smoothness": 0.2 takes everything but smoothness from the base.
void FieldCodec<Material>::Read(Material& m, const nlohmann::json& j, FieldContext&) {
    std::string error;
    if (j.is_string()) {
        auto loaded = LoadMaterial(j.get<std::string>(), &error);
        if (!loaded) throw FieldError(Concat(Expected(), " (", error, ")"));
        m = *loaded;
        return;
    }
    if (!j.is_object()) throw FieldError(Expected());
    // Work happens on a copy, so a FieldError on the way leaves m as it was.
    Material result = m;
    if (j.contains("base")) {
        if (!j["base"].is_string())
            throw FieldError("\"base\": a material path \"Materials/Name\"");
        auto loaded = LoadMaterial(j["base"].get<std::string>(), &error);
        if (!loaded) throw FieldError(Concat("\"base\": ", error));
        result = *loaded;
    }
    result.ReadJson(j);
    m = std::move(result);
}

}  // namespace vm
