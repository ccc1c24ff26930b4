#include <gtest/gtest.h>

#include "platform/render/mesh.h"

namespace vm::test {
namespace {

TEST(MeshTest, EveryPrimitiveFitsItsBoundsAndFacesOutward) {
    const PrimitiveType all[] = {
        PrimitiveType::Box,  PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
        PrimitiveType::Cone, PrimitiveType::Plane,  PrimitiveType::Torus,    PrimitiveType::Wedge};
    for (PrimitiveType type : all) {
        const Mesh mesh = BuildPrimitive(type, 12);
        const Bounds want = PrimitiveBounds(type);
        const Bounds got = mesh.bounds();
        ASSERT_GT(mesh.triangleCount(), 0u);
        // Inside the promised bounds, and filling most of them (round shapes fall a
        // little short between their corners).
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(got.min[axis], want.min[axis] - 1e-4f) << static_cast<int>(type);
            EXPECT_LE(got.max[axis], want.max[axis] + 1e-4f) << static_cast<int>(type);
            EXPECT_GE(got.max[axis] - got.min[axis], (want.max[axis] - want.min[axis]) * 0.85f)
                << static_cast<int>(type);
        }
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vec3 mid = (a.position + mesh.vertices[mesh.indices[i + 1]].position +
                              mesh.vertices[mesh.indices[i + 2]].position) /
                             3.0f;
            // Outward: away from the centre for solids, up for the plane, away from
            // the tube's core for the torus.
            Vec3 inside{0};
            if (type == PrimitiveType::Torus) inside = SafeNormalize(Vec3(mid.x, 0, mid.z)) * 0.35f;
            if (type == PrimitiveType::Plane) inside = {0, -1, 0};
            if (type == PrimitiveType::Wedge)
                inside = {0, -1.0f / 6, 1.0f / 6};  // the ramp's centroid
            EXPECT_GT(glm::dot(a.normal, mid - inside), 0)
                << "triangle " << i / 3 << " of primitive " << static_cast<int>(type)
                << " faces inward";
        }
    }
}

TEST(MeshTest, BoundsFollowTheObjectsMatrix) {
    const Bounds b = PrimitiveBounds(PrimitiveType::Box)
                         .Transformed(TRS({1, 2, 3}, EulerToQuat({0, 45, 0}), {2, 1, 1}));
    EXPECT_NEAR(b.center().x, 1, 1e-5f);
    EXPECT_NEAR(b.max.y, 2.5f, 1e-5f);
    // A 2 x 1 footprint turned 45 degrees spans (2 + 1) / sqrt 2 across.
    EXPECT_NEAR(b.max.x - b.min.x, 3 / std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace vm::test
