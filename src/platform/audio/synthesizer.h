#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_recipe.h"

namespace vm {

/// One note of a track: when, how long (in beats) and which pitches (a chord has several).
struct SequencedNote {
    double beat = 0;
    double beats = 1;
    float velocity = 1;
    std::vector<float> pitches;  // Hz; empty for a rest
};

/// Renders recipes into samples. Pure and repeatable: the same recipe always
/// gives the same samples.
class Synthesizer {
  public:
    explicit Synthesizer(int sampleRate) : rate_(sampleRate) {}

    /// The whole clip, exactly recipe.length seconds, normalised to recipe.peak.
    /// False with `error` set when a track's notes do not parse.
    bool Render(const SoundRecipe& recipe, std::vector<float>& out, std::string& error) const;

    /// The length of the recipe's clip in samples.
    long long Frames(const SoundRecipe& recipe) const;
    /// False with `error` set ("/tracks/N/notes: …") when a track's notes do not parse,
    /// which is the one way Render can fail.
    static bool CheckNotes(const SoundRecipe& recipe, std::string& error);

    /// Parses a note string: "C4:1", "F#3:0.5", "Bb2", "r:2" (a rest), "C4+E4+G4:2"
    /// (a chord), "A4:1@0.5" (softer), "(… )x4" (a repeated group); "|" is ignored.
    static bool ParseNotes(std::string_view text, std::vector<SequencedNote>& out,
                           std::string& error);
    /// "A4" → 440; 0 when it is not a note name.
    static float NoteFrequency(std::string_view name);

  private:
    void RenderLayer(const SoundLayer& layer, double start, float pitchScale, float hold,
                     float gain, std::vector<float>& out) const;
    void RenderTrack(const SoundTrack& track, const std::vector<SequencedNote>& notes, float tempo,
                     std::vector<float>& out) const;
    void ApplyEcho(const SoundRecipe& recipe, std::vector<float>& out) const;

    int rate_;
};

}  // namespace vm
