#pragma once
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {

class Font;
class IconAtlas;

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws UI shapes into a draw list in screen pixels.
class UiPainter {
  public:
    UiPainter(UiDrawList& list, const IconAtlas& icons, Font* font, float scale)
        : list_(list), icons_(icons), font_(font), scale_(scale) {}

    /// Screen pixels per canvas unit of the canvas being drawn.
    float scale() const { return scale_; }
    Font* font() const { return font_; }
    UiDrawList& list() { return list_; }

    void Quad(const Rect& r, std::string_view sprite, Color color);
    /// Nine pieces: the corners keep `border` pixels, the middle stretches.
    void Sliced(const Rect& r, std::string_view sprite, float border, Color color);
    /// A part of the sprite: `amount` 0..1 from the left/bottom (origin 0) or the
    /// right/top (origin 1); radial fills sweep clockwise from the top.
    void Filled(const Rect& r, std::string_view sprite, FillMethod method, int origin, float amount,
                Color color);
    /// A solid triangle in screen pixels: arrows and pointers at any angle.
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color);

  private:
    UiDrawList& list_;
    const IconAtlas& icons_;
    Font* font_;
    float scale_;
};

}  // namespace vm

VM_ENUM_NAMES(vm::FillMethod, "Horizontal", "Vertical", "Radial360")
