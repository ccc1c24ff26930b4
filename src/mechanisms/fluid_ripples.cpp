/*
 * Moves and resizes a group's direct children every frame. Start records each child's scale, and
 * Update works from that record, so the swelling never builds up over time.
 */
#include "mechanisms/fluid_ripples.h"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(FluidRipples, vm::Component)

namespace {
/// `v` wrapped into [-half, half] (left as it is when the area is flat that way).
float Wrap(float v, float half) {
    if (half <= 0) return v;
    const float span = 2 * half;
    // With a half of 4, a mark at 4.5 gives floor(8.5 / 8) = 1 and moves to 4.5 - 8 = -3.5,
    // entering from the other side.
    return v - span * std::floor((v + half) / span);
}
}  // namespace

void FluidRipples::Reflect(vm::FieldList<FluidRipples>& f) {
    f.Add("ripples", &FluidRipples::ripples);
    f.Add("flow", &FluidRipples::flow);
    f.Add("extent", &FluidRipples::extent);
    f.Add("swell", &FluidRipples::swell);
    f.Add("swellRate", &FluidRipples::swellRate);
}

void FluidRipples::Start() {
    vm::GameObject* group = ripples.Get();
    if (!group) return;
    for (vm::Transform* child : group->transform().children())
        marks_.push_back({vm::Ref<vm::Transform>(child), child->localScale()});
}

void FluidRipples::Update() {
    const float dt = vm::Time::deltaTime();
    time_ += dt;
    const float turn = 2 * std::numbers::pi_v<float> * swellRate;
    for (size_t i = 0; i < marks_.size(); ++i) {
        vm::Transform* mark = marks_[i].transform.Get();
        if (!mark) continue;
        vm::Vec3 p = mark->localPosition() + flow * dt;
        p.x = Wrap(p.x, extent.x);
        p.z = Wrap(p.z, extent.z);
        mark->SetLocalPosition(p);
        // Each mark on its own beat, so the surface never pulses as one.
        const float grow = 1 + swell * std::sin(turn * time_ + 1.7f * static_cast<float>(i));
        mark->SetLocalScale(
            {marks_[i].scale.x * grow, marks_[i].scale.y, marks_[i].scale.z * grow});
    }
}
