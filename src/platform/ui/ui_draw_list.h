#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in
// screen pixels (origin bottom-left), in drawing order, cut into batches by texture.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace vm {

enum class UiTexture { Icons, Font };

struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
};

struct UiBatch {
    UiTexture texture = UiTexture::Icons;
    uint32_t first = 0;  // first vertex
    uint32_t count = 0;  // vertices, three per triangle
};

/// A texture image as bytes, with a version that grows when its pixels change.
class IconAtlas;

/// An atlas as the renderer uploads it: either whole `pixels`, or painted `cells` the
/// renderer asks for one at a time and keeps.
struct UiImage {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4: RGBA (icons), 1: coverage (font)
    const std::vector<uint8_t>* pixels = nullptr;
    uint64_t version = 0;
    const IconAtlas* cells = nullptr;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    /// Appends a rectangle with its uv rectangle (u0, v0, u1, v1).
    void AddQuad(UiTexture texture, Vec2 min, Vec2 max, Vec4 uv, Color color);
    /// Appends one triangle; one whose corners are all fully transparent is left out.
    void AddTriangle(UiTexture texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace vm
