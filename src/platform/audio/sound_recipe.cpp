/*
 * Reads a recipe's JSON into the structs the synthesiser plays from. SoundRecipe::Parse starts a
 * ContentReader on the document and ParseRecipe goes down through layers, tracks and echo, each
 * parser checking its keys and holding numbers to a range. A key that is left out keeps the
 * struct's default. Faults collect in one ContentError shared by the whole walk, which Parse looks
 * at last. Note strings are kept as text here and not checked for grammar.
 */
#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <array>

#include "platform/core/content_reader.h"
#include "platform/core/text.h"

namespace vm {
namespace {

// The names stand in the same order as the enumerators of Waveform, FilterType and SweepCurve; a
// new kind needs its place in both lists.
constexpr std::array<const char*, 5> kWaves = {"sine", "square", "saw", "triangle", "noise"};
constexpr std::array<const char*, 4> kFilters = {"none", "lowpass", "highpass", "bandpass"};
constexpr std::array<const char*, 2> kCurves = {"exp", "linear"};

bool ParseVibrato(ContentReader v, SoundLayer& out) {
    if (v.absent()) return true;
    // The chain stops at the first fault. A depth of 24 semitones swings the pitch two octaves
    // each way, a factor of 4.
    return v.IsObject() && v.Keys({"rate", "depth"}) && v.Number("rate", out.vibratoRate, 0, 100) &&
           v.Number("depth", out.vibratoDepth, 0, 24);
}

bool ParseFilter(ContentReader f, SoundLayer& out) {
    if (f.absent()) return true;
    if (!f.IsObject() || !f.Keys({"type", "cutoff", "cutoffEnd", "q"})) return false;
    f.Required().Choice("type", out.filter, kFilters);
    f.Number("cutoff", out.cutoff, 10, 20000);
    f.Number("cutoffEnd", out.cutoffEnd, 10, 20000);
    // Kept above zero because the filter divides by it.
    f.Number("q", out.resonance, 0.1f, 30);
    // A filter that names no kind of its own still filters.
    if (f.ok() && out.filter == FilterType::None) out.filter = FilterType::Lowpass;
    return f.ok();
}

bool ParseLayer(ContentReader r, SoundLayer& out) {
    if (!r.IsObject()) return false;
    r.Keys({"wave",     "freq",       "freqEnd",     "sweepTime", "sweep",   "start",
            "duration", "attack",     "decay",       "sustain",   "release", "gain",
            "duty",     "detune",     "vibrato",     "filter",    "drive",   "repeat",
            "interval", "repeatGain", "repeatPitch", "seed"});
    r.Choice("wave", out.wave, kWaves);
    // Frequencies stay above zero, which an exponential sweep needs to form a ratio between its
    // two ends.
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
    // Short of 0 and 1, so a square wave keeps both a high and a low part.
    r.Number("duty", out.duty, 0.01f, 0.99f);
    r.Number("detune", out.detune, -2400, 2400);
    r.Number("drive", out.drive, 0, 20);
    r.Int("repeat", out.repeat, 1, 256);
    r.Number("interval", out.interval, 0, 60);
    r.Number("repeatGain", out.repeatGain, 0, 4);
    r.Number("repeatPitch", out.repeatPitch, 0.1f, 10);
    r.Int("seed", out.seed, 0u, 1u << 30);
    // The results of the reads above are not tested one by one. This may therefore return true
    // after a bad number, and the fault is caught further up by ok() or by the final test in
    // Parse.
    return ParseVibrato(r.Field("vibrato"), out) && ParseFilter(r.Field("filter"), out);
}

bool ParseLayers(ContentReader list, std::vector<SoundLayer>& out, float defaultFreq) {
    if (!list.json().is_array() || list.size() == 0)
        return list.Fail("a list of at least one layer");
    for (size_t i = 0; i < list.size(); ++i) {
        SoundLayer layer;
        // Defaults go in before the layer is read, so its own keys win. Numbering the seeds gives
        // two noise layers in one list different noise unless the recipe sets them.
        layer.seed = static_cast<unsigned>(i + 1);
        layer.freq = defaultFreq;
        if (!ParseLayer(list.Item(i), layer)) return false;
        out.push_back(layer);
    }
    return true;
}

bool ParseTrack(ContentReader r, SoundTrack& out) {
    // Kept because the notes are parsed later, by the synthesiser, whose messages then still need
    // to say where they came from.
    out.jsonPath = r.path();
    if (!r.IsObject() || !r.Keys({"instrument", "notes", "gain", "legato", "start"})) return false;
    r.String("notes", out.notes);
    r.Number("gain", out.gain, 0, 4);
    r.Number("legato", out.legato, 0.05f, 4);
    r.Number("start", out.start, 0, 10000);
    if (!r.ok()) return false;
    if (!r.Has("instrument")) return r.Fail("instrument", "a list of layers (the key is missing)");
    if (out.notes.empty()) return r.Fail("notes", "a string of notes such as \"C4:1 E4:1\"");
    // An instrument's layers are pitched relative to the note: 1 plays the note itself.
    return ParseLayers(r.Field("instrument"), out.instrument, 1);
}

bool ParseEcho(ContentReader e, SoundRecipe& recipe) {
    if (e.absent()) return true;
    return e.IsObject() && e.Keys({"delay", "feedback", "mix"}) &&
           e.Number("delay", recipe.echoDelay, 0.001f, 5) &&
           e.Number("feedback", recipe.echoFeedback, 0, 0.95f) &&
           e.Number("mix", recipe.echoMix, 0, 1);
}

bool ParseRecipe(ContentReader r, SoundRecipe& recipe) {
    if (!r.IsObject() || !r.Keys({"length", "peak", "layers", "tempo", "tracks", "echo", "about"}))
        return false;
    if (!r.Has("length"))
        return r.Fail("length", "the clip's length in seconds (the key is missing)");
    r.Number("length", recipe.length, 0.01f, 600);
    r.Number("peak", recipe.peak, 0.01f, 1);
    r.Number("tempo", recipe.tempo, 10, 400);
    if (!r.ok()) return false;
    if (!r.Has("layers") && !r.Has("tracks")) {
        return r.Fail("layers", "layers or tracks (a recipe needs something to play)");
    }
    // Effect layers without a frequency play 440 Hz, whereas instrument layers fall back to 1
    // times the note.
    if (r.Has("layers") && !ParseLayers(r.Field("layers"), recipe.layers, 440)) return false;
    ContentReader tracks = r.Array("tracks");
    // Stops at the first faulty track, so the message names that one.
    for (size_t i = 0; i < tracks.size() && tracks.ok(); ++i) {
        SoundTrack track;
        if (ParseTrack(tracks.Item(i), track)) recipe.tracks.push_back(std::move(track));
    }
    return r.ok() && ParseEcho(r.Field("echo"), recipe);
}

}  // namespace

std::optional<SoundRecipe> SoundRecipe::Parse(const nlohmann::json& j, std::string& error) {
    SoundRecipe recipe;
    ContentError fault;
    const bool read = ParseRecipe(ContentReader(j, fault), recipe);
    error = fault.Message();
    // Both are needed: a parser can return true with a fault recorded, as ParseLayer may.
    if (!read || fault) return std::nullopt;
    return recipe;
}

}  // namespace vm
