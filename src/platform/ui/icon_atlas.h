#pragma once
// The game's icons, drawn by code into one texture when the UI starts, so the
// game ships no binary art. Cells are large enough to stay crisp at twice the
// reference size.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {

class IconAtlas {
  public:
    /// Pixels per icon cell side.
    static constexpr int kCell = 112;

    IconAtlas();

    /// Every sprite name, in atlas order.
    static std::span<const std::string_view> Names();
    static bool Has(std::string_view name);

    /// The uv rectangle (u0, v0, u1, v1) of a sprite; the white cell for "" or an unknown name.
    Vec4 UvRect(std::string_view name) const;
    /// For sliced sprites: the share of the cell each border takes (0 when not sliceable).
    float SliceBorder(std::string_view name) const;
    UiImage image() const;
    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA of one pixel (x right, y down from the top row).
    const uint8_t* Pixel(int x, int y) const {
        return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    }

  private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace vm
