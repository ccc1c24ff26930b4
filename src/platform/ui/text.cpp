/*
 * Lays the words out again on each call and appends one textured quad per placed glyph, with an
 * optional dark set beneath. Without a font nothing is drawn.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/ui/ui_painter.h"

namespace vm {

void Text::Reflect(FieldList<Text>& f) {
    f.Add("text", &Text::text);
    f.Add("fontSize", &Text::fontSize);
    f.Add("alignment", &Text::alignment);
    f.Add("wrap", &Text::wrap);
    f.Add("bold", &Text::bold);
    f.Add("lineSpacing", &Text::lineSpacing);
    f.Add("shadow", &Text::shadow);
}

void Text::Populate(UiPainter& painter, const Rect& r) const {
    Font* font = painter.font();
    if (!font || text.empty()) return;
    TextLayoutOptions options;
    options.pixelSize = fontSize * painter.scale();
    options.alignment = alignment;
    options.wrap = wrap;
    options.lineSpacing = lineSpacing;
    options.bold = bold;
    const auto glyphs = font->Layout(text, r, options);
    const Color c = drawColor();
    if (shadow) {
        // The shadow falls right and down by 6% of the letter height, at least one pixel: 50
        // pixels give 3, 10 give 1.
        const Vec2 offset = Vec2(1, -1) * std::max(1.0f, options.pixelSize * 0.06f);
        const Color dark{0.02f, 0.03f, 0.06f, c.a * 0.6f};
        // All shadows go in before any letter, so no letter is darkened by its neighbour's shadow.
        for (const PlacedGlyph& g : glyphs)
            painter.list().AddQuad(UiTexture::Font, g.min + offset, g.max + offset, g.uv, dark);
    }
    for (const PlacedGlyph& g : glyphs)
        painter.list().AddQuad(UiTexture::Font, g.min, g.max, g.uv, c);
}

VM_REGISTER_COMPONENT(Text, Graphic)

}  // namespace vm
