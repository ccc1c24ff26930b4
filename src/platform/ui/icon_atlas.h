#pragma once
// Icons drawn by code into one texture, so a game ships no binary art. Each icon
// is painted the first time it is asked for: a screen pays only for its own icons,
// and the loading cue shows long before the whole set would have been painted. Icons take
// cells in the order they are painted and the texture grows a row of cells at a time, so it
// holds only the icons asked for so far. The atlas keeps no pixels of its own: the renderer
// asks it to paint each new cell once and keeps the texels on the GPU (an icon is painted
// again only for a renderer made after it, such as an off-screen one). The engine draws the
// few shapes its UI is built from ("White", "Panel", "Circle", "Ring", "Glow"); a game registers
// its own icons, each a name and a painter, with VM_REGISTER_ICONS. Cells are large enough to stay
// crisp at twice the reference size.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/icon_painter.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {

/// Paints one icon into its cell (cell coordinates -1..1, y up).
using IconPaint = void (*)(IconPainter&);

struct IconDefinition {
    std::string_view name;
    IconPaint paint = nullptr;
    /// For sliced sprites: the share of the cell each border takes (0: not sliceable).
    float sliceBorder = 0;
};

class IconAtlas {
  public:
    /// Pixels per icon cell side.
    static constexpr int kCell = 112;

    /// Adds icons to every atlas built from then on, after those already known.
    /// Meant for static initialisers (VM_REGISTER_ICONS), so that every engine
    /// of the process draws the same icons. A name given twice is a programmer
    /// error and throws std::logic_error.
    static bool Register(std::span<const IconDefinition> icons);

    /// Cells a row; the atlas starts with one row and grows by rows.
    static constexpr int kColumns = 8;

    /// An atlas holding the white cell alone; every other icon is painted when asked for.
    IconAtlas();

    /// Every sprite name, in atlas order.
    static std::span<const std::string_view> Names();
    static bool Has(std::string_view name);

    /// The uv rectangle (u0, v0, u1, v1) of a sprite; the white cell for "" or an unknown
    /// name. The sprite is painted first if it was not yet. Painting may add a row, which
    /// changes every sprite's v: uv rectangles hold until height() changes.
    Vec4 UvRect(std::string_view name) const;
    /// For sliced sprites: the share of the cell each border takes (0 when not sliceable).
    float SliceBorder(std::string_view name) const;
    /// The atlas as the renderer uploads it: its size and this atlas, whose cells it
    /// paints; the version grows with each icon painted.
    UiImage image() const;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Cells painted so far; they fill the atlas row by row, left to right.
    size_t cells() const { return used_; }
    /// Paints the icon of a cell (below cells()) into `rgba`, kCell² texels, top row first.
    void PaintCell(size_t cell, std::vector<uint8_t>& rgba) const;
    /// RGBA of one pixel (x right, y down from the top row) of the atlas as painted so far
    /// (transparent white where no icon is); valid until the next call.
    const uint8_t* Pixel(int x, int y) const;

  private:
    /// The cell an icon was painted into, painting it first if need be.
    size_t CellOf(size_t index) const;

    int width_ = 0;
    size_t count_ = 0;
    // Painting on demand changes what a const atlas holds, never what it shows.
    mutable int height_ = 0;
    /// Per registered icon, its cell, or kNoCell while not painted.
    mutable std::vector<size_t> cells_;
    /// Per cell, the icon painted into it.
    mutable std::vector<size_t> icons_;
    /// The cell Pixel() last painted, and its texels.
    mutable size_t pixelCell_ = static_cast<size_t>(-1);
    mutable std::vector<uint8_t> pixelCellRgba_;
    mutable size_t used_ = 0;
    mutable uint64_t version_ = 1;
};

}  // namespace vm

/// Registers a named table of IconDefinition (an array) at start-up.
#define VM_REGISTER_ICONS(table)                                                              \
    namespace {                                                                               \
    [[maybe_unused]] const bool vmIconsRegistered_##table = ::vm::IconAtlas::Register(table); \
    }
