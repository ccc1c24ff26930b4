/*
 * Builds the primitive shapes from bare corner positions and states how large they are.
 * BuildPrimitive() limits the side count and picks a builder, which passes its corners to
 * AddTriangle(), either directly, through AddQuad() or through Lathe(). AddTriangle() takes the
 * normal from the corner order, so winding decides both which side is the front and how it is lit,
 * and it gives each triangle three vertices of its own. PrimitiveBounds() repeats the sizes
 * without building anything, so it has to change together with the builders.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr float kPi = 3.14159265358979f;

// Angle 0 lies along +x and a quarter turn along +z. Lathe() depends on this direction: reversing
// it would turn its triangles inward.
Vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

/// A surface of revolution from a profile of (radius, height) points, bottom to top.
Mesh Lathe(const std::vector<Vec2>& profile, int segments) {
    Mesh mesh;
    for (int s = 0; s < segments; ++s) {
        // A segment's a1 is computed exactly like the next one's a0, so neighbours meet without
        // sharing vertices. The last segment ends at 2 pi, which closes the ring to within
        // rounding.
        const float a0 = 2 * kPi * s / segments;
        const float a1 = 2 * kPi * (s + 1) / segments;
        // Each pair of profile points makes one band. A cylinder with 16 segments has three bands,
        // and its caps touch the axis, so it gets 16 * (1 + 2 + 1) = 64 triangles.
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 p = profile[i];
            const Vec2 q = profile[i + 1];
            const Vec3 b0 = Ring(a0, p.x, p.y), b1 = Ring(a1, p.x, p.y);
            const Vec3 t0 = Ring(a0, q.x, q.y), t1 = Ring(a1, q.x, q.y);
            // Degenerate triangles at the poles are skipped so normals stay clean.
            if (p.x > 1e-5f) mesh.AddTriangle(b0, t0, b1);
            if (q.x > 1e-5f) mesh.AddTriangle(b1, t0, t1);
        }
    }
    return mesh;
}

Mesh Box() {
    Mesh m;
    const float h = 0.5f;
    // Corners 0 to 3 go round the -z face and 4 to 7 repeat the same order at +z. Each quad below
    // lists its corners so that the normal points out of the box.
    const Vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    m.AddQuad(c[0], c[3], c[2], c[1]);  // -z
    m.AddQuad(c[5], c[6], c[7], c[4]);  // +z
    m.AddQuad(c[4], c[7], c[3], c[0]);  // -x
    m.AddQuad(c[1], c[2], c[6], c[5]);  // +x
    m.AddQuad(c[3], c[7], c[6], c[2]);  // +y
    m.AddQuad(c[0], c[1], c[5], c[4]);  // -y
    return m;
}

Mesh Sphere(int segments) {
    // Half as many rings as segments keeps the steps equal both ways: 16 segments give 8 rings,
    // 22.5 degrees each.
    const int rings = std::max(3, segments / 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * i / rings;
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The float cosine of a quarter turn is not exactly 0, so the ends are pinned to the axis and
    // each pole is a single point.
    profile.front().x = 0;
    profile.back().x = 0;
    return Lathe(profile, segments);
}

Mesh Capsule(int segments) {
    // Half-sphere caps of radius 0.25 on a body, 1 tall in all, like a standing figure.
    const int cap = std::max(2, segments / 4);
    const float r = 0.25f;
    std::vector<Vec2> profile;
    for (int i = 0; i <= cap; ++i) {
        const float a = -kPi / 2 + (kPi / 2) * i / cap;
        profile.push_back({r * std::cos(a), -0.5f + r + r * std::sin(a)});
    }
    // The first loop ended at (0.25, -0.25) and this one begins at (0.25, 0.25); Lathe() joins the
    // two points, and that band is the straight body.
    for (int i = 0; i <= cap; ++i) {
        const float a = (kPi / 2) * i / cap;
        profile.push_back({r * std::cos(a), 0.5f - r + r * std::sin(a)});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    // Radius 0.25 leaves the capsule half as wide as tall; scale x/z to fatten it.
    Mesh mesh = Lathe(profile, segments);
    for (auto& v : mesh.vertices) {
        v.position.x *= 2;
        v.position.z *= 2;
    }
    // Recompute normals after the stretch.
    Mesh out;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        out.AddTriangle(mesh.vertices[mesh.indices[i]].position,
                        mesh.vertices[mesh.indices[i + 1]].position,
                        mesh.vertices[mesh.indices[i + 2]].position);
    }
    return out;
}

Mesh Plane() {
    Mesh m;
    m.AddQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    return m;
}

Mesh Torus(int segments) {
    Mesh m;
    // The sum, 0.5, is the outer radius, so the ring just fills the unit cube in x and z; the hole
    // has radius 0.2.
    const float major = 0.35f, minor = 0.15f;
    const int tube = std::max(3, segments / 2);
    auto point = [&](int i, int j) {
        const float u = 2 * kPi * i / segments, v = 2 * kPi * j / tube;
        const float r = major + minor * std::cos(v);
        return Vec3{r * std::cos(u), minor * std::sin(v), r * std::sin(u)};
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < tube; ++j) {
            m.AddQuad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j));
        }
    }
    return m;
}

Mesh Wedge() {
    // A ramp rising toward +z: full height at the back, zero at the front.
    Mesh m;
    const float h = 0.5f;
    const Vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, -h, h}, b3{-h, -h, h};
    const Vec3 t2{h, h, h}, t3{-h, h, h};
    m.AddQuad(b0, b1, b2, b3);  // bottom
    m.AddQuad(b3, b2, t2, t3);  // back wall at +z
    // This corner order gives a normal towards +y and -z, the upper side of the ramp.
    m.AddQuad(b0, t3, t2, b1);  // the slope
    m.AddTriangle(b0, b3, t3);  // -x side
    m.AddTriangle(b1, t2, b2);  // +x side
    return m;
}

}  // namespace

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex rather than a default box keeps the origin out of the result
    // when the mesh lies elsewhere.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const auto& v : vertices) b.Encapsulate(v.position);
    return b;
}

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = SafeNormalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The corners must follow the outline in order, since the quad is split along a-c; a crossed order
// would fold it.
void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other, const Mat4& m) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, where
    // the plain matrix would tilt them. It needs a matrix that can be inverted, so no axis may be
    // scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (const auto& v : other.vertices) {
        vertices.push_back({Vec3(m * Vec4(v.position, 1)), SafeNormalize(normalMatrix * v.normal)});
    }
    // The appended indices count from the other mesh's first vertex: with 6 vertices already here,
    // its index 2 becomes 8.
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Mesh BuildPrimitive(PrimitiveType type, int segments) {
    // Fewer than 3 sides enclose nothing, so 0 or a negative count builds 3. Box, plane and wedge
    // ignore the count.
    segments = std::clamp(segments, 3, 128);
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere(segments);
        case PrimitiveType::Cylinder:
            return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
        case PrimitiveType::Capsule:
            return Capsule(segments);
        case PrimitiveType::Cone:
            return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Torus:
            return Torus(segments);
        case PrimitiveType::Wedge:
            return Wedge();
    }
    return Box();
}

// Takes no side count, so a round shape with few sides can be smaller than this box: a 3-sided
// cylinder reaches x = 0.5 but only -0.25 the other way.
Bounds PrimitiveBounds(PrimitiveType type) {
    if (type == PrimitiveType::Plane) return {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    if (type == PrimitiveType::Torus) return {{-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}};
    return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
}

}  // namespace vm
