/*
 * Synthesises a recipe into float samples and reads the note language its tracks use. Render
 * clears the buffer, then mixes in every layer and track through RenderLayer, where an oscillator,
 * a filter, optional drive and an envelope make each sample. Echo, normalising and a closing fade
 * then work on the whole mix, in that order. ParseNotes turns text into notes with a beat, a
 * length and pitches, recursing for bracketed groups; CheckNotes runs the same parser without
 * rendering. The sine and tanh tables are shared by all voices.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/text.h"

namespace vm {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Softens the corners of saw and square waves so high notes do not alias.
double PolyBlep(double t, double dt) {
    // The sample just after a jump, with `t` the phase since the jump and `dt` the phase step per
    // sample. The correction climbs from -1 to 0 over one step: t = 0.01 with dt = 0.02 gives
    // -0.25. Subtracted from a saw at phase 0 it yields 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // The sample just before the jump, mirrored: it climbs from 0 towards 1, and 0.99 with the
    // same step gives 0.25.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// One cycle of a sine and the soft-clipping curve, looked up and interpolated:
// a music track has millions of samples and these would otherwise be a sin or
// tanh call each.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    // Built on first use; C++ makes the initialisation of a local static safe when several threads
    // arrive at once.
    static const SineTable& Instance() {
        static const SineTable table;
        return table;
    }
    /// sin(2π · phase) for a phase in [0, 1).
    double At(double phase) const {
        // Phase 0.3 lands at 1228.8, so the result lies 0.8 of the way from entry 1228 to entry
        // 1229.
        const double x = phase * kSize;
        const auto i = static_cast<int>(x);
        const double f = x - i;
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

  private:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
    }
    // The extra entry closes the cycle, so the last interval has a right-hand neighbour to blend
    // with.
    std::array<double, kSize + 1> values_{};
};

class SaturationTable {
  public:
    static constexpr double kRange = 8;  // tanh is 1 to within 2e-7 beyond this
    static constexpr int kSize = 8192;
    static const SaturationTable& Instance() {
        static const SaturationTable table;
        return table;
    }
    double Tanh(double x) const {
        // Maps -8 to 8 onto 0 to 8192, which is 512 steps per unit: x = 1 gives 4608.
        const double u = (std::clamp(x, -kRange, kRange) + kRange) * (kSize / (2 * kRange));
        // At x = 8 the position is 8192; holding the index at 8191 makes the fraction 1, which
        // reads the last entry and not one past it.
        const auto i = std::min(static_cast<int>(u), kSize - 1);
        const double f = u - i;
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

  private:
    SaturationTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = std::tanh(2 * kRange * i / kSize - kRange);
    }
    std::array<double, kSize + 1> values_{};
};

// A sweep walked sample by sample: an exponential one multiplies by a fixed ratio
// per sample, a linear one adds a fixed step; both stop at the target.
class SweepRamp {
  public:
    SweepRamp(double from, double to, double samples, SweepCurve curve)
        : value_(from), to_(to), left_(std::max<long long>(std::llround(samples), 0)) {
        // With no samples to walk, or nowhere to go, the ramp starts out finished at its target.
        if (left_ == 0 || from == to) {
            value_ = to;
            // An exponential sweep needs two positive ends, so any other falls back to a straight
            // line.
            left_ = 0;
        } else if (curve == SweepCurve::Linear || from <= 0 || to <= 0) {
            step_ = (to - from) / static_cast<double>(left_);
        } else {
            // From 440 to 880 in 4 samples the ratio is the fourth root of 2, about 1.189.
            ratio_ = std::pow(to / from, 1.0 / static_cast<double>(left_));
        }
    }
    double value() const { return value_; }
    /// Moves on by one sample.
    void Advance() {
        if (left_ <= 0) return;
        // With ratio 1 or step 0 left at its default, one formula serves both curves. The last
        // step assigns the target itself, so rounding errors do not remain.
        value_ = --left_ == 0 ? to_ : value_ * ratio_ + step_;
    }

  private:
    double value_, to_;
    double ratio_ = 1, step_ = 0;
    long long left_;
};

// The vibrato's pitch factor over one cycle of its wobble.
class VibratoTable {
  public:
    static constexpr int kSize = 1024;
    // The power is worked out 1025 times here instead of once per sample. A depth of 12 semitones
    // gives factors between 0.5 and 2.
    explicit VibratoTable(double depthSemitones) {
        for (int i = 0; i <= kSize; ++i)
            values_[i] = std::pow(2.0, depthSemitones / 12.0 * std::sin(kTwoPi * i / kSize));
    }
    double At(double phase) const {
        const double x = phase * kSize;
        const auto i = static_cast<int>(x);
        return values_[i] + (values_[i + 1] - values_[i]) * (x - i);
    }

  private:
    std::array<double, kSize + 1> values_{};
};

// Makes one voice's raw wave. Next returns the value at the current phase and then moves the phase
// on, keeping it in [0, 1) as the sine table requires.
class Oscillator {
  public:
    // Multiplying spreads neighbouring seeds far apart. The unsigned arithmetic wraps by
    // definition, so a given seed repeats the same noise everywhere that unsigned has 32 bits.
    Oscillator(Waveform wave, float duty, unsigned seed)
        : wave_(wave), duty_(duty), noise_(seed * 2654435761u + 1) {}

    double Next(double freq, double rate) {
        // Holds the frequency to half the sample rate. With a step of at most 0.5, one subtraction
        // below is enough to wrap the phase.
        const double dt = std::min(freq / rate, 0.5);
        double v = 0;
        switch (wave_) {
            case Waveform::Sine:
                v = SineTable::Instance().At(phase_);
                break;
            case Waveform::Saw:
                v = 2 * phase_ - 1 - PolyBlep(phase_, dt);
                break;
            case Waveform::Square: {
                v = phase_ < duty_ ? 1 : -1;
                v += PolyBlep(phase_, dt);
                // The phase measured from the falling edge, so that edge is smoothed as well. With
                // duty 0.5, phase 0.6 gives 1.1, wrapped to 0.1 past the fall.
                const double fall = phase_ + 1 - duty_;
                v -= PolyBlep(fall >= 1 ? fall - 1 : fall, dt);
                break;
            }
            case Waveform::Triangle:
                v = phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
                break;
            case Waveform::Noise:
                // A linear congruential generator that relies on 32-bit wraparound.
                noise_ = noise_ * 1664525u + 1013904223u;
                // Drops the low 8 bits, the least random in such a generator. The 24 left, divided
                // by 2^23, span 0 to just under 2, and so -1 to just under 1.
                v = static_cast<double>(noise_ >> 8) / static_cast<double>(1u << 23) - 1;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1) phase_ -= 1;
        return v;
    }

  private:
    Waveform wave_;
    double duty_;
    double phase_ = 0;
    unsigned noise_;
};

// A state-variable filter in the trapezoidal form: stable while its cutoff sweeps.
class Filter {
  public:
    // k_ is the damping: a higher Q means less of it and a sharper peak at the cutoff.
    Filter(FilterType type, double q) : type_(type), k_(1.0 / q) {}
    void SetCutoff(double cutoff, double rate) {
        // The tangent grows without bound as the cutoff nears half the sample rate, so it is held
        // to 0.45 of the rate, 19845 Hz at 44100.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Process(double v0) {
        if (type_ == FilterType::None) return v0;
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two integrator states carry over to the next sample, so one Filter must be fed one
        // voice's samples in order.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return v0 - k_ * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            default:
                return v0;
        }
    }

  private:
    FilterType type_;
    double k_;
    double a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Attack, decay to the sustain level, hold until `hold`, then release. Decay and
// release fall along a curve, which sounds closer to struck and plucked things.
double Envelope(const SoundLayer& l, double t, double hold) {
    // The level while the note is held. Its decay eases out as a square: halfway down to a sustain
    // of 0.5 the level is 0.5 + 0.5 * 0.25 = 0.625.
    auto held = [&](double at) {
        if (at < l.attack) return at / std::max<double>(l.attack, 1e-6);
        const double x = l.decay > 0 ? std::min((at - l.attack) / l.decay, 1.0) : 1.0;
        return l.sustain + (1 - l.sustain) * (1 - x) * (1 - x);
    };
    if (t < hold) return held(t);
    if (l.release <= 0) return 0;
    const double x = (t - hold) / l.release;
    // Release starts from the level reached at `hold`, which avoids a jump when the note ends
    // early. With an attack of 0.1 s and a hold of 0.05 s it falls from 0.5.
    return x >= 1 ? 0 : held(hold) * (1 - x) * (1 - x);
}

}  // namespace

// Returns 0 for anything that is not a letter, an optional # or b, and an octave number; callers
// treat 0 as the error. Upper and lower case letters both work, but the flat sign must be a small
// b.
float Synthesizer::NoteFrequency(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May go below zero, which carries into the octave beneath: Cb4 becomes 59, the same key
        // as B3.
        --semitone;
        ++i;
    }
    if (i >= name.size()) return 0;
    // No instrument plays above octave 10; a longer number is not a note.
    constexpr int kHighestOctave = 10;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        octave = octave * 10 + (name[i] - '0');
        // Tested after each digit, so a long run of digits is refused before the number can
        // overflow.
        if (octave > kHighestOctave) return 0;
    }
    // A4 is 12 * 5 + 9 = 69 and gives 440 Hz; C4 is 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

namespace {

bool ParseNoteToken(std::string_view token, SequencedNote& note, std::string& error) {
    std::string_view pitch = token, length = "1", velocity = "1";
    if (const size_t at = pitch.find('@'); at != std::string_view::npos) {
        velocity = pitch.substr(at + 1);
        pitch = pitch.substr(0, at);
    }
    if (const size_t colon = pitch.find(':'); colon != std::string_view::npos) {
        length = pitch.substr(colon + 1);
        pitch = pitch.substr(0, colon);
    }
    try {
        size_t used = 0;
        note.beats = std::stod(std::string(length), &used);
        // `used` exposes trailing text such as "1x". The range is written as a negated "inside"
        // test so that NaN, which stod accepts, fails it too.
        if (used != length.size() || !(note.beats > 0 && note.beats <= 1024))
            throw std::invalid_argument("length");
        note.velocity = std::stof(std::string(velocity), &used);
        if (used != velocity.size() || !(note.velocity >= 0 && note.velocity <= 16))
            throw std::invalid_argument("velocity");
    } catch (const std::exception&) {
        error = Concat("expected a note such as \"C4:1\" or \"E4:0.5@0.8\", got \"", token, "\"");
        return false;
    }
    // A rest keeps its length but has no pitches, which is how ParseSequence recognises it.
    if (pitch == "r" || pitch == "R") return true;
    size_t begin = 0;
    // Running up to and including the end lets the empty piece after a trailing plus be seen, so
    // "C4+" is refused. After the last piece, `begin` moves one past the end and the loop stops.
    while (begin <= pitch.size()) {
        const size_t plus = std::min(pitch.find('+', begin), pitch.size());
        const float f = Synthesizer::NoteFrequency(pitch.substr(begin, plus - begin));
        if (f <= 0) {
            error = Concat("expected a note name such as C4, F#3 or Bb2 (or r for a rest), got \"",
                           pitch.substr(begin, plus - begin), "\" in \"", token, "\"");
            return false;
        }
        note.pitches.push_back(f);
        begin = plus + 1;
    }
    return true;
}

// Limits that keep a hand-written (or damaged) recipe from eating the stack or the memory:
// real music nests a few groups and repeats them a few dozen times.
constexpr int kMaxGroupDepth = 16;
constexpr int kMaxRepeat = 999;
constexpr size_t kMaxNotes = 100000;

// Reads the N of ")xN"; false with `error` set when it is missing or beyond the limit.
bool ParseRepeatCount(std::string_view text, size_t& pos, int& times, std::string& error) {
    size_t end = pos + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // `pos` stands on the x at entry and is moved past the digits on success alone.
    const std::string_view digits = text.substr(pos + 1, end - pos - 1);
    if (digits.empty()) {
        error = "expected a repeat count after \")x\"";
        return false;
    }
    // More digits than the limit has cannot be within it (and would overflow an int).
    times = digits.size() <= 3 ? std::stoi(std::string(digits)) : 0;
    if (times < 1 || times > kMaxRepeat) {
        error = Concat("expected a repeat count from 1 to ", kMaxRepeat, ", got ", digits);
        return false;
    }
    pos = end;
    return true;
}

// Reads tokens up to the end or a closing bracket; groups "( … )xN" repeat.
bool ParseSequence(std::string_view text, size_t& pos, double& beat,
                   std::vector<SequencedNote>& out, std::string& error, int depth) {
    // False with an empty `error` means the brackets do not match; the caller knows its own
    // position and words the message.
    while (pos < text.size()) {
        const char c = text[pos];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
            ++pos;
            continue;
        }
        // The bracket is left unread for the level that opened the group to step over. At depth 0
        // there is no such level, so it is an error.
        if (c == ')') return depth > 0;
        if (c == '(') {
            if (depth >= kMaxGroupDepth) {
                error = Concat("expected groups nested at most ", kMaxGroupDepth, " deep");
                return false;
            }
            ++pos;
            const size_t first = out.size();
            const double groupStart = beat;
            if (!ParseSequence(text, pos, beat, out, error, depth + 1)) {
                if (error.empty()) error = "expected a closing \")\"";
                return false;
            }
            ++pos;  // the ')'
            int times = 1;
            if (pos < text.size() && text[pos] == 'x' && !ParseRepeatCount(text, pos, times, error))
                return false;
            const size_t last = out.size();
            // Counted before any copying, so a huge repeat is refused without using the memory.
            // With 10 notes before a group of 4, x3 makes 10 + 12 = 22. Nested groups multiply,
            // which is why the limit on a single count is not enough.
            if (first + (last - first) * static_cast<size_t>(times) > kMaxNotes) {
                error =
                    Concat("expected at most ", kMaxNotes, " notes once the repeats are played");
                return false;
            }
            // Measured in beats and not from the notes, so a rest at the end of the group is
            // repeated too. A group of 2 beats starting at beat 4 and played three times starts at
            // 4, 6 and 8, and what follows comes at 10.
            const double span = beat - groupStart;
            for (int t = 1; t < times; ++t) {
                for (size_t i = first; i < last; ++i) {
                    // Copied out first, because push_back may move the vector's storage.
                    SequencedNote copy = out[i];
                    copy.beat += span * t;
                    out.push_back(copy);
                }
            }
            beat = groupStart + span * times;
            continue;
        }
        size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               text[end] != '(' && text[end] != ')' && text[end] != '|') {
            ++end;
        }
        SequencedNote note;
        note.beat = beat;
        if (!ParseNoteToken(text.substr(pos, end - pos), note, error)) return false;
        // Time moves on for rests as well, though a rest is not stored.
        beat += note.beats;
        if (!note.pitches.empty()) out.push_back(std::move(note));
        if (out.size() > kMaxNotes) {
            error = Concat("expected at most ", kMaxNotes, " notes");
            return false;
        }
        pos = end;
    }
    // The text ran out: right at the top level, a missing closing bracket inside a group.
    return depth == 0;
}

}  // namespace

// Appends to `out` without clearing it, so a caller that reuses a vector empties it first. `error`
// is cleared because ParseSequence signals unmatched brackets by leaving it empty. The position
// reported counts characters from 1.
bool Synthesizer::ParseNotes(std::string_view text, std::vector<SequencedNote>& out,
                             std::string& error) {
    size_t pos = 0;
    double beat = 0;
    error.clear();
    if (!ParseSequence(text, pos, beat, out, error, 0)) {
        if (error.empty())
            error = Concat("expected notes; unbalanced \")\" at character ", pos + 1);
        return false;
    }
    return true;
}

// Mixes one layer into `out`, adding to what is there. Times are in seconds; `pitchScale` is 1 for
// effect layers and the note's frequency for instrument layers, whose own frequency is a multiple.
// Each repeat gets a fresh oscillator, filter and ramps, so nothing rings over from one copy to
// the next.
void Synthesizer::RenderLayer(const SoundLayer& l, double start, float pitchScale, float hold,
                              float gain, std::vector<float>& out) const {
    for (int copy = 0; copy < l.repeat; ++copy) {
        const double copyStart = start + l.start + copy * l.interval;
        // Gain and pitch factors compound from copy to copy: a repeatGain of 0.5 gives 1, 0.5,
        // 0.25. A detune of 1200 cents doubles the pitch.
        const double copyGain = gain * l.gain * std::pow(l.repeatGain, copy);
        const double copyPitch =
            pitchScale * std::pow(l.repeatPitch, copy) * std::pow(2.0, l.detune / 1200.0);
        const auto first = static_cast<long long>(std::llround(copyStart * rate_));
        // The release comes after the held part, so a copy sounds longer than `hold`.
        const auto count = static_cast<long long>(std::ceil((hold + l.release) * rate_));
        if (first >= static_cast<long long>(out.size())) continue;
        // The seed shifts per copy, so repeated noise bursts are not identical.
        Oscillator osc(l.wave, l.duty, l.seed + static_cast<unsigned>(copy) * 7919u);
        Filter filter(l.filter, l.resonance);
        const double f0 = l.freq * copyPitch, f1 = l.freqEnd.value_or(l.freq) * copyPitch;
        // Without a sweep time of its own, the sweep fills the held part. The floor of a
        // millisecond covers a hold of zero.
        const double sweepTime = l.sweepTime > 0 ? l.sweepTime : std::max<double>(hold, 1e-3);
        const double c0 = l.cutoff, c1 = l.cutoffEnd.value_or(l.cutoff);
        SweepRamp pitch(f0, f1, sweepTime * rate_, l.sweep);
        SweepRamp cutoff(c0, c1, sweepTime * rate_, l.sweep);
        const std::optional<VibratoTable> vibrato =
            l.vibratoDepth > 0 ? std::optional<VibratoTable>(l.vibratoDepth) : std::nullopt;
        const double vibratoStep = l.vibratoRate / rate_;
        double vibratoPhase = 0;
        const SaturationTable& saturation = SaturationTable::Instance();
        // Dividing by tanh of the gain brings a full-scale input back to full scale. With drive 1
        // the gain is 2, tanh(2) is about 0.964 and the factor about 1.037.
        const double driveGain = 1 + l.drive, driveNorm = 1 / std::tanh(driveGain);
        for (long long i = 0; i < count; ++i) {
            const long long at = first + i;
            // Sound past the end of the clip is cut, as the buffer is not lengthened.
            if (at >= static_cast<long long>(out.size())) break;
            if (at >= 0) {
                const double t = static_cast<double>(i) / rate_;
                // The filter's coefficients change slowly enough to be set every 16 samples.
                if ((i & 15) == 0) filter.SetCutoff(cutoff.value(), rate_);
                double f = pitch.value();
                if (vibrato) f *= vibrato->At(vibratoPhase);
                double v = filter.Process(osc.Next(f, rate_));
                if (l.drive > 0) v = saturation.Tanh(v * driveGain) * driveNorm;
                out[at] += static_cast<float>(v * Envelope(l, t, hold) * copyGain);
            }
            // Both ramps step on every sample, although the cutoff is read once in 16, so pitch
            // and filter sweeps reach their targets together.
            pitch.Advance();
            cutoff.Advance();
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1) vibratoPhase -= 1;
        }
    }
}

void Synthesizer::RenderTrack(const SoundTrack& track, const std::vector<SequencedNote>& notes,
                              float tempo, std::vector<float>& out) const {
    // At tempo 120 a beat lasts 0.5 s, so a one-beat note with a legato of 0.9 is held for 0.45 s
    // and then released. A layer with its own duration ignores the note's length.
    const double secondsPerBeat = 60.0 / tempo;
    for (const SequencedNote& note : notes) {
        const double start = (track.start + note.beat) * secondsPerBeat;
        for (float pitch : note.pitches) {
            for (const SoundLayer& layer : track.instrument) {
                const float hold =
                    layer.duration > 0
                        ? layer.duration
                        : static_cast<float>(note.beats * secondsPerBeat * track.legato);
                // Instrument layers give their pitch as a multiple of the note's.
                RenderLayer(layer, start, pitch, hold, track.gain * note.velocity, out);
            }
        }
    }
}

void Synthesizer::ApplyEcho(const SoundRecipe& recipe, std::vector<float>& out) const {
    if (recipe.echoMix <= 0 || recipe.echoDelay <= 0) return;
    const auto delay = static_cast<size_t>(recipe.echoDelay * rate_);
    // A delay as long as the clip would bring no echo inside it. Below one sample, each wet value
    // would depend on itself.
    if (delay == 0 || delay >= out.size()) return;
    // The echo is built apart from `out`, so the dry signal read below is still unchanged. Each
    // wet sample feeds the one a delay later: a click returns at full level after one delay, then
    // times the feedback, then times its square.
    std::vector<float> wet(out.size(), 0.0f);
    for (size_t i = delay; i < out.size(); ++i)
        wet[i] = out[i - delay] + recipe.echoFeedback * wet[i - delay];
    for (size_t i = 0; i < out.size(); ++i) out[i] += recipe.echoMix * wet[i];
}

long long Synthesizer::Frames(const SoundRecipe& recipe) const {
    // Render sizes its buffer with this: a length of 0.5 s at 44100 Hz is 22050 frames.
    return std::max<long long>(std::llround(recipe.length * static_cast<float>(rate_)), 0);
}

// Lets bad notes be reported before a clip is rendered. It parses just as Render does and throws
// the notes away, with the same place in front of the message.
bool Synthesizer::CheckNotes(const SoundRecipe& recipe, std::string& error) {
    std::vector<SequencedNote> notes;
    for (const SoundTrack& track : recipe.tracks) {
        notes.clear();
        if (!ParseNotes(track.notes, notes, error)) {
            error = Concat(track.jsonPath, "/notes: ", error);
            return false;
        }
    }
    return true;
}

// Replaces what was in `out`. When a track's notes do not parse it returns false with the layers
// and earlier tracks already mixed in, and neither normalised nor faded.
bool Synthesizer::Render(const SoundRecipe& recipe, std::vector<float>& out,
                         std::string& error) const {
    out.assign(static_cast<size_t>(Frames(recipe)), 0.0f);
    for (const SoundLayer& layer : recipe.layers) {
        // A layer without a held part still plays its attack and decay before releasing.
        const float hold = layer.duration > 0 ? layer.duration : layer.attack + layer.decay;
        RenderLayer(layer, 0, 1, hold, 1, out);
    }
    for (const SoundTrack& track : recipe.tracks) {
        std::vector<SequencedNote> notes;
        if (!ParseNotes(track.notes, notes, error)) {
            error = Concat(track.jsonPath, "/notes: ", error);
            return false;
        }
        RenderTrack(track, notes, recipe.tempo, out);
    }
    ApplyEcho(recipe, out);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // A silent mix is left alone, as there is no peak to divide by. Scaling comes after the echo,
    // which changes the peak: one of 2 with a target of 0.8 scales by 0.4.
    if (peak > 0) {
        const float scale = recipe.peak / peak;
        for (float& s : out) s *= scale;
    }
    // A few milliseconds of fade at the end, so a cut-off tail never clicks.
    const size_t fade = std::min(out.size(), static_cast<size_t>(rate_ / 200));
    // Counts back from the end over a 200th of a second, 220 samples at 44100 Hz. The last sample
    // is multiplied by 0 and the factors rise towards 1 further in.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return true;
}

}  // namespace vm
