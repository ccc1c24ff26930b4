#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <array>

#include "platform/core/text.h"

namespace vm {
namespace {

// Reads one recipe object key by key, reporting the first problem with its place.
class Reader {
  public:
    Reader(const nlohmann::json& j, std::string where, std::string& error)
        : j_(j), where_(std::move(where)), error_(error) {}

    bool ok() const { return error_.empty(); }
    bool IsObject() {
        if (j_.is_object()) return true;
        Fail("", "an object");
        return false;
    }
    void Number(const char* key, float& out, float min, float max) {
        if (!ok() || !j_.contains(key)) return;
        const auto& v = j_[key];
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            Fail(key, Concat("a number from ", min, " to ", max, ", got ", v.dump()));
            return;
        }
        out = v.get<float>();
    }
    void Number(const char* key, std::optional<float>& out, float min, float max) {
        if (!ok() || !j_.contains(key)) return;
        float v = 0;
        Number(key, v, min, max);
        if (ok()) out = v;
    }
    void Int(const char* key, int& out, int min, int max) {
        if (!ok() || !j_.contains(key)) return;
        const auto& v = j_[key];
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
            Fail(key, Concat("a whole number from ", min, " to ", max, ", got ", v.dump()));
            return;
        }
        out = v.get<int>();
    }
    void Text(const char* key, std::string& out) {
        if (!ok() || !j_.contains(key)) return;
        if (!j_[key].is_string()) {
            Fail(key, Concat("a string, got ", j_[key].dump()));
            return;
        }
        out = j_[key].get<std::string>();
    }
    template <class E, size_t N>
    void Choice(const char* key, E& out, const std::array<const char*, N>& names) {
        if (!ok() || !j_.contains(key)) return;
        const auto& v = j_[key];
        for (size_t i = 0; i < N; ++i) {
            if (v.is_string() && v.get<std::string>() == names[i]) {
                out = static_cast<E>(i);
                return;
            }
        }
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(key, Concat("one of ", list, ", got ", v.dump()));
    }
    void Keys(std::initializer_list<const char*> allowed) {
        if (!ok()) return;
        for (const auto& [key, value] : j_.items()) {
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* k) { return key == k; })) {
                Fail(key.c_str(), Concat("a known key (\"", key, "\" is not one)"));
                return;
            }
        }
    }
    void Fail(const char* key, const std::string& expected) {
        error_ = Concat(where_, *key ? "/" : "", key, ": expected ", expected);
    }
    const std::string& where() const { return where_; }

  private:
    const nlohmann::json& j_;
    std::string where_;
    std::string& error_;
};

constexpr std::array<const char*, 5> kWaves = {"sine", "square", "saw", "triangle", "noise"};
constexpr std::array<const char*, 4> kFilters = {"none", "lowpass", "highpass", "bandpass"};
constexpr std::array<const char*, 2> kCurves = {"exp", "linear"};

bool ParseLayer(const nlohmann::json& j, const std::string& where, SoundLayer& out,
                std::string& error) {
    Reader r(j, where, error);
    if (!r.IsObject()) return false;
    r.Keys({"wave",     "freq",       "freqEnd",     "sweepTime", "sweep",   "start",
            "duration", "attack",     "decay",       "sustain",   "release", "gain",
            "duty",     "detune",     "vibrato",     "filter",    "drive",   "repeat",
            "interval", "repeatGain", "repeatPitch", "seed"});
    r.Choice("wave", out.wave, kWaves);
    r.Number("freq", out.freq, 0.01f, 20000);
    r.Number("freqEnd", out.freqEnd, 0.01f, 20000);
    r.Number("sweepTime", out.sweepTime, 0, 600);
    r.Choice("sweep", out.sweep, kCurves);
    r.Number("start", out.start, 0, 600);
    r.Number("duration", out.duration, 0, 600);
    r.Number("attack", out.attack, 0, 60);
    r.Number("decay", out.decay, 0, 60);
    r.Number("sustain", out.sustain, 0, 1);
    r.Number("release", out.release, 0, 60);
    r.Number("gain", out.gain, 0, 4);
    r.Number("duty", out.duty, 0.01f, 0.99f);
    r.Number("detune", out.detune, -2400, 2400);
    r.Number("drive", out.drive, 0, 20);
    r.Int("repeat", out.repeat, 1, 256);
    r.Number("interval", out.interval, 0, 60);
    r.Number("repeatGain", out.repeatGain, 0, 4);
    r.Number("repeatPitch", out.repeatPitch, 0.1f, 10);
    int seed = static_cast<int>(out.seed);
    r.Int("seed", seed, 0, 1 << 30);
    out.seed = static_cast<unsigned>(seed);
    if (r.ok() && j.contains("vibrato")) {
        Reader v(j["vibrato"], where + "/vibrato", error);
        if (v.IsObject()) {
            v.Keys({"rate", "depth"});
            v.Number("rate", out.vibratoRate, 0, 100);
            v.Number("depth", out.vibratoDepth, 0, 24);
        }
    }
    if (error.empty() && j.contains("filter")) {
        Reader f(j["filter"], where + "/filter", error);
        if (f.IsObject()) {
            f.Keys({"type", "cutoff", "cutoffEnd", "q"});
            f.Choice("type", out.filter, kFilters);
            f.Number("cutoff", out.cutoff, 10, 20000);
            f.Number("cutoffEnd", out.cutoffEnd, 10, 20000);
            f.Number("q", out.resonance, 0.1f, 30);
            if (f.ok() && out.filter == FilterType::None) out.filter = FilterType::Lowpass;
            if (f.ok() && !j["filter"].contains("type"))
                f.Fail("type", "lowpass, highpass or bandpass");
        }
    }
    return error.empty();
}

bool ParseLayers(const nlohmann::json& j, const std::string& where, std::vector<SoundLayer>& out,
                 std::string& error, float defaultFreq) {
    if (!j.is_array() || j.empty()) {
        error = Concat(where, ": expected a list of at least one layer");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        SoundLayer layer;
        layer.seed = static_cast<unsigned>(i + 1);
        layer.freq = defaultFreq;
        if (!ParseLayer(j[i], Concat(where, "/", i), layer, error)) return false;
        out.push_back(layer);
    }
    return true;
}

bool ParseTrack(const nlohmann::json& j, const std::string& where, SoundTrack& out,
                std::string& error) {
    out.jsonPath = where;
    Reader r(j, where, error);
    if (!r.IsObject()) return false;
    r.Keys({"instrument", "notes", "gain", "legato", "start"});
    r.Text("notes", out.notes);
    r.Number("gain", out.gain, 0, 4);
    r.Number("legato", out.legato, 0.05f, 4);
    r.Number("start", out.start, 0, 10000);
    if (!r.ok()) return false;
    if (!j.contains("instrument")) {
        r.Fail("instrument", "a list of layers (the key is missing)");
        return false;
    }
    if (out.notes.empty()) {
        r.Fail("notes", "a string of notes such as \"C4:1 E4:1\"");
        return false;
    }
    // An instrument's layers are pitched relative to the note: 1 plays the note itself.
    return ParseLayers(j["instrument"], where + "/instrument", out.instrument, error, 1);
}

}  // namespace

std::optional<SoundRecipe> SoundRecipe::Parse(const nlohmann::json& j, std::string& error) {
    SoundRecipe recipe;
    error.clear();
    Reader r(j, "", error);
    if (!r.IsObject()) return std::nullopt;
    r.Keys({"length", "peak", "layers", "tempo", "tracks", "echo", "about"});
    if (r.ok() && !j.contains("length"))
        r.Fail("length", "the clip's length in seconds (the key is missing)");
    r.Number("length", recipe.length, 0.01f, 600);
    r.Number("peak", recipe.peak, 0.01f, 1);
    r.Number("tempo", recipe.tempo, 10, 400);
    if (!r.ok()) return std::nullopt;
    if (!j.contains("layers") && !j.contains("tracks")) {
        r.Fail("layers", "layers or tracks (a recipe needs something to play)");
        return std::nullopt;
    }
    if (j.contains("layers") && !ParseLayers(j["layers"], "/layers", recipe.layers, error, 440))
        return std::nullopt;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            r.Fail("tracks", "a list of tracks");
            return std::nullopt;
        }
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            SoundTrack track;
            if (!ParseTrack(j["tracks"][i], Concat("/tracks/", i), track, error))
                return std::nullopt;
            recipe.tracks.push_back(std::move(track));
        }
    }
    if (j.contains("echo")) {
        Reader e(j["echo"], "/echo", error);
        if (!e.IsObject()) return std::nullopt;
        e.Keys({"delay", "feedback", "mix"});
        e.Number("delay", recipe.echoDelay, 0.001f, 5);
        e.Number("feedback", recipe.echoFeedback, 0, 0.95f);
        e.Number("mix", recipe.echoMix, 0, 1);
        if (!e.ok()) return std::nullopt;
    }
    return recipe;
}

}  // namespace vm
