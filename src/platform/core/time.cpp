/*
 * Forwards static calls to the clock of the current engine.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace vm {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0.
    Engine::Current().time().timeScale = std::max(0.0f, scale);
}
float Time::time() {
    // The total is kept as a double and narrowed only here: near 100000 seconds a float moves in
    // steps of about 0.008.
    return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
int64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}

}  // namespace vm
