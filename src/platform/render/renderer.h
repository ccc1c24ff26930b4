#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/render/mesh.h"

namespace vm {

template <class T>
class FieldList;
struct EffectBatch;
}  // namespace vm

namespace vm {

/// Anything drawn in the world: meshes, particles, trails, bolts. The renderer
/// decides each frame whether some camera sees it and tells the object's
/// components with OnBecameVisible / OnBecameInvisible (headless runs too, so
/// projectiles that leave the screen behave the same in tests).
class Renderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;

    static void Reflect(FieldList<Renderer>& f);

    /// Seen by at least one camera at the end of the last frame.
    bool isVisible() const { return visible_; }
    /// Where it is in the world now.
    virtual Bounds worldBounds() const = 0;
    /// Effects add their camera-facing geometry for this frame here.
    virtual void BuildEffect(EffectBatch& /*batch*/) const {}

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    bool visible_ = false;
};

}  // namespace vm
