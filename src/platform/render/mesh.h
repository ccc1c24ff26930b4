#pragma once
// Low-poly meshes built in code. Every primitive fits the unit cube centred on
// its object's origin (the plane lies at y = 0), so templates size them with the
// object's scale and the renderer knows their bounds without building them.

#include <cstdint>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane, Torus, Wedge };

/// One corner of a triangle; normals are per face for the flat low-poly look.
struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
};

/// Triangles as a vertex list and an index list (three per triangle).
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    /// Adds a triangle whose front faces the side `cross(b - a, c - a)` points to.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// Appends another mesh moved by `m`.
    void Append(const Mesh& other, const Mat4& m);
};

/// Builds a primitive. `segments` is the number of sides around round shapes.
Mesh BuildPrimitive(PrimitiveType type, int segments = 16);
/// The unit-cube bounds every primitive fits in (the plane is flat).
Bounds PrimitiveBounds(PrimitiveType type);

}  // namespace vm

VM_ENUM_NAMES(vm::PrimitiveType, "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Torus",
              "Wedge")
