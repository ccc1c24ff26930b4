/*
 * Simulates particles in world space and hands them to the effect batch as billboards. Update()
 * first moves and removes the living ones, then emits new ones while playing, so a stopped system
 * still lets its particles run out. The burst flag, the emission debt and the cycle time together
 * decide when EmitOne() runs, and that method alone enforces maxParticles.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/effect_batch.h"

namespace vm {

void ParticleSystem::Reflect(FieldList<ParticleSystem>& f) {
    f.Add("duration", &ParticleSystem::duration);
    f.Add("looping", &ParticleSystem::looping);
    f.Add("playOnAwake", &ParticleSystem::playOnAwake);
    f.Add("startLifetime", &ParticleSystem::startLifetime);
    f.Add("startSpeed", &ParticleSystem::startSpeed);
    f.Add("randomness", &ParticleSystem::randomness);
    f.Add("startSize", &ParticleSystem::startSize);
    f.Add("endSize", &ParticleSystem::endSize);
    f.Add("startColor", &ParticleSystem::startColor);
    f.Add("endColor", &ParticleSystem::endColor);
    f.Add("emissionRate", &ParticleSystem::emissionRate);
    f.Add("burstCount", &ParticleSystem::burstCount);
    f.Add("shape", &ParticleSystem::shape);
    f.Add("shapeRadius", &ParticleSystem::shapeRadius);
    f.Add("coneAngle", &ParticleSystem::coneAngle);
    f.Add("boxSize", &ParticleSystem::boxSize);
    f.Add("gravity", &ParticleSystem::gravity);
    f.Add("maxParticles", &ParticleSystem::maxParticles);
    f.Add("additive", &ParticleSystem::additive);
}

void ParticleSystem::Awake() {
    // Each system has its own random stream, seeded by creation order: runs repeat
    // exactly and effects never disturb the game's random numbers.
    rng_.seed(static_cast<unsigned>(gameObject().creationOrder() * 2654435761u + 1));
    if (playOnAwake) Play();
}

float ParticleSystem::Random01() {
    // Both ends, 0 and 1, can come out. The generator's minimum is subtracted because it is not 0.
    return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void ParticleSystem::Play() {
    // Calling this while already playing changes nothing; after a stop or a finished cycle it
    // starts again from 0 and repeats the burst.
    if (!playing_) {
        time_ = 0;
        burstDone_ = false;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& t = transform();
    Vec3 local{0}, dir{0, 1, 0};
    const float a = Random01() * 6.2831853f;
    switch (shape) {
        case ParticleShape::Point: {
            // A height picked evenly in -1..1 with the matching circle radius spreads directions
            // evenly over the sphere: z = 0.6 gives r = 0.8. The max() guards the root against
            // rounding below zero.
            const float z = Random01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            break;
        }
        case ParticleShape::Sphere: {
            const float z = Random01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            // The cube root fills the volume evenly instead of crowding the centre: a draw of
            // 0.125 lands at half the radius.
            local = dir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            // Cones emit along the object's +y, spreading by coneAngle.
            const float spread = std::tan(glm::radians(coneAngle)) * std::sqrt(Random01());
            // The square root spreads starts evenly over the disc. Position and direction share
            // the angle a, so particles lean outward from the axis.
            local = Vec3(std::cos(a), 0, std::sin(a)) * (shapeRadius * std::sqrt(Random01()));
            dir = SafeNormalize(Vec3(std::cos(a) * spread, 1, std::sin(a) * spread));
            break;
        }
        case ParticleShape::Box:
            local = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
            dir = {0, 1, 0};
            break;
    }
    Particle p;
    // Position and velocity are stored in world space, so particles already emitted do not follow
    // the object when it moves.
    p.position = t.TransformPoint(local);
    p.velocity = t.TransformDirection(dir) * (startSpeed * (1 - randomness * Random01()));
    // With the defaults this gives 0.78 to 1.2 seconds. The floor keeps the division by lifetime
    // in BuildEffect() valid.
    p.lifetime = std::max(0.05f, startLifetime * (1 - randomness * Random01()));
    p.rotation = Random01() * 6.2831853f;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (!burstDone_) {
        Emit(burstCount);
        burstDone_ = true;
    }
    // Fractions carry over between frames: at 20 per second and 0.016 s a frame adds 0.32, so the
    // fourth frame emits one and keeps 0.28. Debt is spent even when the system is full, so no
    // backlog builds up.
    emitDebt_ += emissionRate * dt;
    while (emitDebt_ >= 1) {
        EmitOne();
        emitDebt_ -= 1;
    }
    time_ += dt;
    if (time_ >= duration) {
        if (looping) {
            // Keeps the overshoot, so 2.03 in a 2 second cycle becomes 0.03; the floor avoids fmod
            // by zero. The burst follows in the next Update().
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            burstDone_ = false;
        } else {
            time_ = duration;
            playing_ = false;
        }
    }
}

Bounds ParticleSystem::worldBounds() const {
    const Vec3 o = transform().position();
    // Covers what could be emitted from here, so the box has size even with no particles: 2 * 1.2
    // + 0.2 + 0.25 = 2.85 by default. The loop below adds living particles, including those left
    // behind by a moving object.
    const float reach = startSpeed * startLifetime + shapeRadius + startSize +
                        std::abs(gravity) * startLifetime * startLifetime * 0.5f;
    Bounds b{o - Vec3(reach), o + Vec3(reach)};
    for (const Particle& p : particles_) {
        b.Encapsulate(p.position - Vec3(startSize));
        b.Encapsulate(p.position + Vec3(startSize));
    }
    return b;
}

void ParticleSystem::BuildEffect(EffectBatch& batch) const {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = Lerp(startSize, endSize, t);
        batch.AddBillboard(p.position, size, p.rotation, Color::Lerp(startColor, endColor, t),
                           additive);
    }
}

VM_REGISTER_COMPONENT(ParticleSystem, Renderer)

}  // namespace vm
