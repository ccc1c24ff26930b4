#pragma once
// A sound recipe: the text from which a clip is synthesised (assets/Audio/<clip>.json).
// Layers are single oscillator voices placed in time; tracks are step-sequenced
// melodies played by instruments made of layers. docs/audio.md has the format.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vm {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class SweepCurve { Exponential, Linear };

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    /// Hz for effect layers; for instrument layers a multiple of the note's pitch.
    float freq = 440;
    std::optional<float> freqEnd;  // sweep target, same unit as freq
    float sweepTime = 0;           // seconds; 0 sweeps over the held part
    SweepCurve sweep = SweepCurve::Exponential;
    float start = 0;     // seconds after the clip's (or the note's) start
    float duration = 0;  // seconds held before the release; 0 in an instrument = the note's length
    float attack = 0.005f, decay = 0.05f, sustain = 1, release = 0.05f;
    float gain = 1;
    float duty = 0.5f;                        // square waves
    float detune = 0;                         // cents
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    FilterType filter = FilterType::None;
    float cutoff = 2000;
    std::optional<float> cutoffEnd;
    float resonance = 0.7f;  // the filter's Q
    float drive = 0;         // soft clipping; 0 is clean
    int repeat = 1;          // copies, each `interval` seconds after the last
    float interval = 0.1f;
    float repeatGain = 1;   // gain factor from one copy to the next
    float repeatPitch = 1;  // pitch factor from one copy to the next
    unsigned seed = 1;      // noise
};

struct SoundTrack {
    std::vector<SoundLayer> instrument;
    /// Notes in beats: "C4:1 E4:0.5 r:0.5 (C4+E4+G4:2)x2"; see docs/audio.md.
    std::string notes;
    float gain = 1;
    float legato = 0.9f;   // share of a note's length that is held
    float start = 0;       // beats before the track begins
    std::string jsonPath;  // for messages
};

struct SoundRecipe {
    float length = 1;   // seconds; the clip is exactly this long
    float peak = 0.8f;  // the loudest sample after normalising
    std::vector<SoundLayer> layers;
    float tempo = 120;  // beats per minute for the tracks
    std::vector<SoundTrack> tracks;
    float echoDelay = 0, echoFeedback = 0, echoMix = 0;

    /// Parses a recipe; returns nullopt with `error` set to "place: what was expected".
    static std::optional<SoundRecipe> Parse(const nlohmann::json& j, std::string& error);
};

}  // namespace vm
