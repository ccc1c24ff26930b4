#include "platform/ui/ui_draw_list.h"

namespace vm {

void UiDrawList::AddTriangle(UiTexture texture, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    // Blending by alpha leaves the screen as it was under a triangle whose corners
    // are all clear, but a software renderer still shades each of its pixels; the
    // element keeps its rectangle for layout and pointer hits all the same.
    if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) return;
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    batches.back().count += 3;
}

void UiDrawList::AddQuad(UiTexture texture, Vec2 min, Vec2 max, Vec4 uv, Color color) {
    const UiVertex v00{{min.x, min.y}, {uv.x, uv.y}, color};
    const UiVertex v10{{max.x, min.y}, {uv.z, uv.y}, color};
    const UiVertex v11{{max.x, max.y}, {uv.z, uv.w}, color};
    const UiVertex v01{{min.x, max.y}, {uv.x, uv.w}, color};
    AddTriangle(texture, v00, v10, v11);
    AddTriangle(texture, v00, v11, v01);
}

}  // namespace vm
