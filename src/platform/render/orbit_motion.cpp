/*
 * Sets the local position afresh each frame from the start position, an angle and a clock, so
 * local moves made elsewhere are overwritten.
 */
#include "platform/render/orbit_motion.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace vm {

void OrbitMotion::Reflect(FieldList<OrbitMotion>& f) {
    f.Add("radius", &OrbitMotion::radius);
    f.Add("speed", &OrbitMotion::speed);
    f.Add("spin", &OrbitMotion::spin);
    f.Add("bob", &OrbitMotion::bob);
}

void OrbitMotion::Start() {
    center_ = transform().localPosition();
}

void OrbitMotion::Update() {
    const float dt = Time::deltaTime();
    angle_ += glm::radians(speed) * dt;
    // The bob has its own clock, so it continues at speed 0; one bob takes 2 pi / 2.5, about 2.5
    // seconds.
    clock_ += dt;
    const Vec3 offset{std::cos(angle_) * radius, std::sin(clock_ * 2.5f) * bob,
                      std::sin(angle_) * radius};
    transform().SetLocalPosition(center_ + offset);
    if (spin != 0) transform().Rotate({0, spin * dt, 0});
}

VM_REGISTER_COMPONENT(OrbitMotion, Component)

}  // namespace vm
