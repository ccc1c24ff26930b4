#pragma once
// A TrueType font baked on demand into one coverage texture, glyph by glyph at the
// exact pixel size the screen needs, so text stays sharp at any canvas scale. The
// texture is as tall as its glyphs need, doubling up to a square.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One glyph placed on the screen, with its atlas uv rectangle.
struct PlacedGlyph {
    Vec2 min{0};
    Vec2 max{0};
    Vec4 uv{0};
};

struct TextLayoutOptions {
    float pixelSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;
};

class Font {
  public:
    /// Reads a .ttf; null with `error` when the bytes are not a font.
    static std::unique_ptr<Font> FromBytes(std::string bytes, std::string* error);
    /// Adds a bold face that shares this font's atlas; false with `error` when
    /// the bytes are not a font.
    bool AddBoldFace(std::string bytes, std::string* error);
    bool hasBold() const { return faces_.size() > 1; }
    ~Font();

    /// Lays `utf8` out inside `box` (screen pixels) and bakes missing glyphs. Baking may
    /// make the atlas taller, which changes every glyph's v: uvs hold until height() changes.
    std::vector<PlacedGlyph> Layout(std::string_view utf8, const Rect& box,
                                    const TextLayoutOptions& options);
    /// Width in pixels of one line of text.
    float MeasureLine(std::string_view utf8, float pixelSize, bool bold = false);
    /// Whether the font has a glyph for a code point (Latin and Cyrillic are expected).
    bool HasGlyph(uint32_t codepoint) const;

    UiImage image() const { return {kAtlasSize, height_, 1, &pixels_, version_}; }
    int height() const { return height_; }

    /// The atlas's width, and the height it may grow to.
    static constexpr int kAtlasSize = 1024;
    /// The height it starts at (and starts again at when it fills up).
    static constexpr int kFirstHeight = 128;
    /// One typeface's file and parsed tables (defined in font.cpp).
    struct Face;

  private:
    struct Glyph {
        /// Where the bitmap lies in the atlas, in texels: left, bottom, right, top.
        Vec4 texels{0};
        Vec2 offset{0};  // from the pen position to the bitmap's top-left, y down
        Vec2 size{0};
        float advance = 0;
    };
    Font() = default;
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, size_t face);
    void ClearAtlas();
    /// Makes the atlas at least `bottom` rows tall; false when it cannot grow that far.
    bool Reserve(int bottom);
    std::vector<PlacedGlyph> LayoutOnce(std::string_view utf8, const Rect& box,
                                        const TextLayoutOptions& options, bool retried);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<uint8_t> pixels_;
    int height_ = kFirstHeight;
    uint64_t version_ = 1;
    uint64_t clears_ = 0;
    std::map<std::tuple<uint32_t, int, size_t>, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

/// Decodes UTF-8 into code points; broken bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace vm

VM_ENUM_NAMES(vm::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
              "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
