#pragma once
#include <cstdint>

namespace vm {

/// The clock state one engine keeps; read through the Time facade.
struct TimeState {
    float deltaTime = 0;  // scaled; the step time inside a fixed step
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled time of the last fixed step
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

/// Game code's view of the current engine's clock.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static int64_t frameCount();
    /// Longest frame the loop accepts; a longer stall is treated as this long.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
};

}  // namespace vm
