#pragma once
#include <random>
#include <vector>

#include "platform/render/renderer.h"

namespace vm {

template <class T>
class FieldList;

enum class ParticleShape { Point, Sphere, Cone, Box };

/// Sparks, smoke, dust and magic: particles emitted from a shape, each living
/// `startLifetime` seconds while its size and colour blend from start to end.
/// The cycle lasts `duration` seconds and repeats when looping; `time` reads where
/// playback is in the cycle.
class ParticleSystem : public Renderer {
  public:
    float duration = 2;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.2f;
    float startSpeed = 2;
    /// Random share taken off each particle's speed and lifetime (0..1).
    float randomness = 0.35f;
    float startSize = 0.25f;
    float endSize = 0.05f;
    Color startColor{1, 0.8f, 0.4f, 1};
    Color endColor{1, 0.3f, 0.1f, 0};
    /// Particles per second while playing.
    float emissionRate = 20;
    /// Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.2f;
    /// Half-angle of the cone in degrees.
    float coneAngle = 20;
    Vec3 boxSize{1, 1, 1};
    /// Metres per second squared along -y (negative rises like smoke).
    float gravity = 0;
    int maxParticles = 300;
    /// Glows (added light) instead of covering what is behind.
    bool additive = true;

    static void Reflect(FieldList<ParticleSystem>& f);

    void Play();
    /// Stops emitting; particles alive fade out unless `clear`.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Adds `count` particles now.
    void Emit(int count);

    void Awake() override;
    void Update() override;
    Bounds worldBounds() const override;
    void BuildEffect(EffectBatch& batch) const override;

  private:
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
    };
    void EmitOne();
    float Random01();

    std::vector<Particle> particles_;
    std::minstd_rand rng_{7};
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = false;
};

}  // namespace vm

VM_ENUM_NAMES(vm::ParticleShape, "Point", "Sphere", "Cone", "Box")
