/*
 * Reads graphics presets from JSON and picks one by index. Load starts from the built-in list and
 * hands the asset to Apply, which reads everything into locals and stores them only once all of it
 * fits, so a refused document changes nothing. CeilingFor turns a GL renderer's name into an
 * index, and At holds a requested index at or below such a ceiling. Apply's errors have the form
 * "place: reason", which Load splits for the log.
 */
#include "platform/render/quality_preset.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

constexpr const char* kFile = "Settings/Quality";

/// A number of `j[key]` within [low, high]; `where` names the place for a message.
template <class T>
bool ReadNumber(const nlohmann::json& j, const char* key, T low, T high, T& out,
                const std::string& where, std::string* error) {
    // A missing key is a success that leaves out alone, so the caller's default stands.
    if (!j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    // A whole-number setting refuses 2.0 as well as 2.5, since the JSON library keeps both as
    // floating numbers; a float setting takes 1 and 1.0 alike.
    const bool fits = std::is_integral_v<T> ? v.is_number_integer() : v.is_number();
    // The type test goes first because get<double> throws on a string or an object. Comparing as
    // doubles keeps a number too large for T from reaching the conversion below.
    if (!fits || v.get<double>() < static_cast<double>(low) ||
        v.get<double>() > static_cast<double>(high)) {
        if (error)
            *error = Concat(where, "/", key, ": expected ",
                            std::is_integral_v<T> ? "a whole number" : "a number", " from ", low,
                            " to ", high);
        return false;
    }
    out = v.get<T>();
    return true;
}

/// A switch `j[key]`, when there; `where` names the place for a message.
bool ReadSwitch(const nlohmann::json& j, const char* key, bool& out, const std::string& where,
                std::string* error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        if (error) *error = Concat(where, "/", key, ": expected true or false");
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

bool ReadPreset(const nlohmann::json& j, const std::string& where, QualityPreset& out,
                std::string* error) {
    if (!j.is_object()) {
        if (error) *error = Concat(where, ": expected an object with a name and its settings");
        return false;
    }
    static constexpr const char* kKeys[] = {"name",         "msaa",         "shadowResolution",
                                            "shadowGrid",   "shadowSpread", "renderScale",
                                            "depthPrepass", "shadowBlend"};
    // Unknown keys are refused so that a misspelt setting, such as "shadowgrid", is reported
    // instead of silently leaving the default.
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            if (error) *error = Concat(where, "/", key, ": not a quality setting");
            return false;
        }
    }
    if (!j.contains("name") || !j["name"].is_string()) {
        if (error) *error = Concat(where, "/name: expected the preset's name");
        return false;
    }
    out.name = j["name"].get<std::string>();
    // Reading stops at the first misfit and may leave out half filled; Apply then throws the whole
    // list away.
    return ReadSwitch(j, "depthPrepass", out.depthPrepass, where, error) &&
           ReadSwitch(j, "shadowBlend", out.shadowBlend, where, error) &&
           ReadNumber(j, "msaa", 0, 16, out.msaaSamples, where, error) &&
           ReadNumber(j, "shadowResolution", 256, 4096, out.shadowResolution, where, error) &&
           ReadNumber(j, "shadowGrid", 1, 4, out.shadowGrid, where, error) &&
           ReadNumber(j, "shadowSpread", 0.25f, 2.0f, out.shadowSpread, where, error) &&
           ReadNumber(j, "renderScale", 0.5f, 1.0f, out.renderScale, where, error);
}

}  // namespace

QualityPresets::QualityPresets() {
    // Balanced and Fine leave out the last three fields, which keep the defaults of QualityPreset:
    // blended shadows, full scale and a depth prepass.
    presets_ = {{"Fast", 0, 1024, 1, 1.5f, false, 0.75f, false},
                {"Balanced", 2, 2048, 2, 2.0f},
                {"Fine", 4, 2048, 3, 1.5f}};
    softwareRenderers_ = {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"};
}

bool QualityPresets::Apply(const nlohmann::json& j, std::string* error) {
    if (!j.is_object() || !j.contains("presets") || !j["presets"].is_array() ||
        j["presets"].empty()) {
        if (error) *error = "/presets: expected a list of at least one preset";
        return false;
    }
    // Each entry starts from the defaults of QualityPreset, not from a built-in preset of the same
    // name.
    std::vector<QualityPreset> presets(j["presets"].size());
    for (size_t i = 0; i < presets.size(); ++i) {
        if (!ReadPreset(j["presets"][i], Concat("/presets/", i), presets[i], error)) return false;
    }
    // Without the key, the names already held stay.
    std::vector<std::string> software = softwareRenderers_;
    if (j.contains("softwareRenderers")) {
        const nlohmann::json& names = j["softwareRenderers"];
        if (!names.is_array() ||
            !std::all_of(names.begin(), names.end(), [](const auto& n) { return n.is_string(); })) {
            if (error) *error = "/softwareRenderers: expected a list of renderer names";
            return false;
        }
        software = names.get<std::vector<std::string>>();
    }
    // An absent key gives 0, not the index held before. The bound comes from the new list, so
    // three presets allow 0 to 2.
    int softwarePreset = 0;
    if (!ReadNumber(j, "softwarePreset", 0, static_cast<int>(presets.size()) - 1, softwarePreset,
                    "", error))
        return false;
    presets_ = std::move(presets);
    softwareRenderers_ = std::move(software);
    softwarePreset_ = softwarePreset;
    return true;
}

QualityPresets QualityPresets::Load() {
    QualityPresets out;
    Engine* engine = Engine::TryCurrent();
    // Having no engine or no file is not an error: the built-in presets are used without a
    // message.
    if (!engine || !engine->resources().Exists(kFile)) return out;
    std::string error;
    auto j = engine->resources().LoadJson(kFile, &error);
    if (!j) {
        Log::Content(Concat(kFile, ".json"), "", error);
    } else if (!out.Apply(*j, &error)) {
        // "/presets/1/msaa: expected a whole number…" splits into the place "/presets/1/msaa" and
        // the text after the colon and space.
        const size_t colon = error.find(':');
        Log::Content(Concat(kFile, ".json"), error.substr(0, colon), error.substr(colon + 2));
    }
    return out;
}

const QualityPreset& QualityPresets::At(int level, int ceiling) const {
    // With three presets, level 5 under ceiling 1 gives 1, and level -1 gives 0. The list is never
    // empty, since Apply refuses an empty one, so top() is at least 0 as clamp needs.
    const int chosen = std::clamp(std::min(level, ceiling), 0, top());
    return presets_[static_cast<size_t>(chosen)];
}

int QualityPresets::CeilingFor(std::string_view rendererName) const {
    for (const std::string& s : softwareRenderers_) {
        // A case-sensitive search anywhere in the name, as drivers add details after it. An empty
        // entry is skipped because it would be found in every name.
        if (!s.empty() && rendererName.find(s) != std::string_view::npos) return softwarePreset_;
    }
    return top();
}

}  // namespace vm
