#pragma once
#include <cstdint>
#include <random>

namespace vm {

/// The engine's one seedable random source.
class RandomSource {
  public:
    explicit RandomSource(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

  private:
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
