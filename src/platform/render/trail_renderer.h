#pragma once
#include <deque>

#include "platform/render/renderer.h"

namespace vm {

template <class T>
class FieldList;

/// A fading ribbon behind a moving object (fireballs, a sprinting hero).
class TrailRenderer : public Renderer {
  public:
    /// Seconds a point of the trail lasts.
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    /// A new point is laid each time the object has moved this far.
    float minVertexDistance = 0.1f;
    bool additive = true;

    static void Reflect(FieldList<TrailRenderer>& f);

    /// Forgets the trail (after a teleport).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    void OnEnable() override;
    Bounds worldBounds() const override;
    void BuildEffect(EffectBatch& batch) const override;

  private:
    struct Point {
        Vec3 position{0};
        double born = 0;
    };
    std::deque<Point> points_;
    double now_ = 0;
};

}  // namespace vm
