#pragma once
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pose_source.h"
#include "platform/render/renderer.h"

namespace vm {

template <class T>
class FieldList;

/// Draws one low-poly primitive with a material. Composite models are templates
/// whose children each carry one. When the object or a parent carries a
/// PoseSource (an animator), the part moves with the current pose.
class MeshRenderer : public Renderer {
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    /// Sides around round shapes.
    int segments = 16;
    Material material;
    /// Which part of a posed figure this is.
    PosePart posePart = PosePart::Body;

    static void Reflect(FieldList<MeshRenderer>& f);

    Bounds worldBounds() const override;
    /// The matrix it is drawn with: its transform, moved by the pose if any.
    Mat4 renderMatrix() const;
    /// The matrix that turns its normals as drawn (the inverse transpose of the
    /// render matrix's turning part).
    glm::mat3 normalMatrix() const;
    /// The pose source it follows, if any (looked up once per enable).
    PoseSource* poseSource() const;

    void OnEnable() override;

  private:
    /// The transform of the figure whose pose moves this part, if a pose does.
    const Transform* poseRoot() const;

    mutable Ref<PoseSource> pose_;
    mutable bool poseLooked_ = false;
    // Scenery stands still: its world box and normal matrix are worked out again only
    // when its transform (or an ancestor's) has moved or its shape changed since.
    struct Placed {
        uint64_t version = 0;
        PrimitiveType mesh = PrimitiveType::Box;
        Bounds bounds;
        glm::mat3 normal{1};
    };
    const Placed& placed() const;
    mutable Placed placed_;
};

}  // namespace vm
