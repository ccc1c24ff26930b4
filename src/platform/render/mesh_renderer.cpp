/*
 * Works out where a primitive is drawn and how its normals turn, with or without a pose. The pose
 * source is looked up once per enable, and poseRoot() decides whether a pose applies. Unposed
 * normals and the world box come from the cache in placed(), while posed matrices are computed on
 * each call.
 */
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
        // The flag, not the pointer, records the lookup, so finding no source is remembered too
        // and the parents are not searched again.
        poseLooked_ = true;
        pose_.Reset(gameObject().GetComponentInParent<PoseSource>());
    }
    return pose_.Get();
}

const Transform* MeshRenderer::poseRoot() const {
    PoseSource* pose = poseSource();
    if (!pose || pose->poseName().empty()) return nullptr;
    // PoseSource has no transform of its own, so the cast crosses over to the Component side of
    // the same object.
    const auto* owner = dynamic_cast<const Component*>(pose);
    return owner ? &owner->transform() : nullptr;
}

Mat4 MeshRenderer::renderMatrix() const {
    const Mat4& world = transform().localToWorldMatrix();
    const Transform* found = poseRoot();
    if (!found) return world;
    const Transform& root = *found;
    const PoseSource* pose = poseSource();
    const Mat4 offset = PoseMatrix(pose->poseName(), pose->normalizedTime(), posePart);
    // Read right to left: place the part in the world, enter the figure's space, pose it there,
    // return to the world. Pose pivots are therefore heights above the figure's origin, and its
    // scale applies to them.
    return root.localToWorldMatrix() * offset * root.worldToLocalMatrix() * world;
}

glm::mat3 MeshRenderer::normalMatrix() const {
    if (poseRoot()) return glm::transpose(glm::inverse(glm::mat3(renderMatrix())));
    return placed().normal;
}

Bounds MeshRenderer::worldBounds() const {
    return placed().bounds;
}

const MeshRenderer::Placed& MeshRenderer::placed() const {
    const Transform& t = transform();
    // The side count is no key here because PrimitiveBounds() does not depend on it.
    if (placed_.version != t.version() || placed_.mesh != mesh) {
        const Mat4& world = t.localToWorldMatrix();
        placed_.version = t.version();
        placed_.mesh = mesh;
        placed_.bounds = PrimitiveBounds(mesh).Transformed(world);
        placed_.normal = glm::transpose(glm::inverse(glm::mat3(world)));
    }
    return placed_;
}

VM_REGISTER_COMPONENT(MeshRenderer, Renderer)

}  // namespace vm
