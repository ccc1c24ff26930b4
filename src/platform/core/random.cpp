#include "platform/core/random.h"

#include <cmath>

#include "platform/core/engine.h"

namespace vm {

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Raw numbers past the last whole multiple of the span are drawn again, so
    // every value of the range is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
    uint64_t raw = Next();
    while (raw >= limit) raw = Next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(raw % span));
}

float RandomSource::Range(float min, float max) {
    if (max <= min) return min;
    // The top 24 bits fill a float's mantissa exactly: a value in [0, 1).
    const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    // Two statements, so no compiler fuses them into one multiply-add that
    // rounds differently on another machine.
    const float scaled = (max - min) * unit;
    const float value = min + scaled;
    // Rounding can land on max for wide ranges; the range stays half-open.
    return value < max ? value : std::nextafter(max, min);
}

int Random::Range(int min, int maxExclusive) {
    return Engine::Current().random().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().Value();
}

}  // namespace vm
