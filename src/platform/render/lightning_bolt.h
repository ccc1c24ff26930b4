#pragma once
#include <random>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/renderer.h"

namespace vm {

template <class T>
class FieldList;
class GameObject;

/// A crackling bolt from a source object to a target: a jagged line re-drawn at
/// random several times a second, with a bright core and a wide glow.
class LightningBolt : public Renderer {
  public:
    Ref<GameObject> source;
    Ref<GameObject> target;
    /// Kinks along the bolt.
    int segments = 12;
    /// Sideways reach of the kinks as a share of the bolt's length.
    float jaggedness = 0.12f;
    /// New shapes per second.
    float refreshRate = 18;
    float width = 0.12f;
    Color color{0.6f, 0.8f, 1, 1};
    /// Forked side branches.
    int branches = 2;

    static void Reflect(FieldList<LightningBolt>& f);

    /// Both ends exist and are active.
    bool connected() const;
    /// The current bolt path, source to target.
    const std::vector<Vec3>& points() const { return points_; }

    void Awake() override;
    void LateUpdate() override;
    Bounds worldBounds() const override;
    void BuildEffect(EffectBatch& batch) const override;

  private:
    void Rebuild();
    float RandomSigned();

    std::vector<Vec3> points_;
    std::vector<std::vector<Vec3>> forks_;
    std::minstd_rand rng_{11};
    float sinceRefresh_ = 1e9f;
};

}  // namespace vm
