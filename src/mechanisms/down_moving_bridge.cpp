/*
 * Lowers a bridge at a steady speed after its question is taken. OnQuestionTaken only plays the
 * sound and sets isMoving; FixedUpdate does the sinking and clears the flag at the bottom.
 */
#include "mechanisms/down_moving_bridge.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(DownMovingBridge, vm::Component)

namespace {
constexpr float kDefaultBottom = -0.15f;
}  // namespace

void DownMovingBridge::Reflect(vm::FieldList<DownMovingBridge>& f) {
    f.Add<QuestionColorField>("questionColor", &DownMovingBridge::color);
    f.Add("rotationSpeed", &DownMovingBridge::rotationSpeed);
    f.Add("downSpeed", &DownMovingBridge::downSpeed);
    f.Add("bottomPositionY", &DownMovingBridge::bottomPositionY);
    f.Add("gears", &DownMovingBridge::gears);
    f.Add("isMoving", &DownMovingBridge::isMoving);
}

void DownMovingBridge::Awake() {
    // Exactly 0 stands for "not set", so a bottom at height 0 cannot be asked for.
    if (bottomPositionY == 0) bottomPositionY = kDefaultBottom;
    startY_ = transform().position().y;
}

void DownMovingBridge::OnQuestionTaken() {
    PlayMechanismSound(&SoundManager::downMovingBridgeSound);
    isMoving = true;
}

void DownMovingBridge::FixedUpdate() {
    if (!isMoving) return;
    const float dt = vm::Time::deltaTime();
    for (const auto& gear : gears) {
        if (gear) gear->transform().Rotate({0, 0, rotationSpeed * dt});
    }
    vm::Vec3 p = transform().position();
    // The clamp prevents overshoot, and makes the test below come true: from -0.145 a step of 0.01
    // would reach -0.155, but gives -0.15.
    p.y = std::max(bottomPositionY, p.y - downSpeed * dt);
    transform().SetPosition(p);
    if (p.y <= bottomPositionY) isMoving = false;
}

nlohmann::json DownMovingBridge::MechanismState() const {
    const float y = transform().position().y;
    const float whole = startY_ - bottomPositionY;
    // From 0.85 down to -0.15, a height of 0.35 reports 0.5. A bridge with no way to sink reports
    // 1, which also avoids dividing by zero.
    return {{"progress", whole > 0 ? std::clamp((startY_ - y) / whole, 0.0f, 1.0f) : 1.0f},
            {"moving", isMoving}};
}
