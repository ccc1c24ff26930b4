#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace vm {

void MeshRenderer::Reflect(FieldList<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh);
    f.Add("segments", &MeshRenderer::segments);
    f.Add("material", &MeshRenderer::material);
    f.Add("posePart", &MeshRenderer::posePart);
}

void MeshRenderer::OnEnable() {
    poseLooked_ = false;
    Renderer::OnEnable();
}

PoseSource* MeshRenderer::poseSource() const {
    if (!poseLooked_) {
        poseLooked_ = true;
        pose_.Reset(gameObject().GetComponentInParent<PoseSource>());
    }
    return pose_.Get();
}

Mat4 MeshRenderer::renderMatrix() const {
    const Mat4& world = transform().localToWorldMatrix();
    PoseSource* pose = poseSource();
    if (!pose || pose->poseName().empty()) return world;
    const auto* owner = dynamic_cast<const Component*>(pose);
    if (!owner) return world;
    const Transform& root = owner->transform();
    const Mat4 offset = PoseMatrix(pose->poseName(), pose->normalizedTime(), posePart);
    return root.localToWorldMatrix() * offset * root.worldToLocalMatrix() * world;
}

Bounds MeshRenderer::worldBounds() const {
    return PrimitiveBounds(mesh).Transformed(transform().localToWorldMatrix());
}

VM_REGISTER_COMPONENT(MeshRenderer, Renderer)

}  // namespace vm
