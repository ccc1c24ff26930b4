#pragma once
#include <cstdint>
#include <random>

namespace vm {

/// The engine's one seedable random source.
///
/// The raw engine is fully defined by the C++ standard, but the standard's
/// distributions are not: each library maps raw numbers to a range its own way.
/// Ranges are therefore drawn here, so a replay or walkthrough recorded with one
/// standard library plays the same with another (desktop and browser alike).
class RandomSource {
  public:
    explicit RandomSource(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, max).
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

  private:
    uint32_t Next() { return static_cast<uint32_t>(engine_()); }

    std::mt19937 engine_;
};

/// Game code's view of the current engine's random source.
class Random {
  public:
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
};

}  // namespace vm
