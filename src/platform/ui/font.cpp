/*
 * Turns UTF-8 text into placed glyph rectangles and bakes the bitmaps they need into one shared
 * atlas. Layout decodes the text, breaks it into lines and places each glyph; GetGlyph serves it
 * from a cache or packs a new bitmap onto the current shelf, a row of glyphs side by side. When
 * the atlas can grow no further it is cleared, which makes earlier texel positions stale. The
 * clears_ counter lets a layout notice this and run again, while version_ marks changes to the
 * image.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace vm {

// stb_truetype keeps a pointer into bytes, so the string must stay unchanged and in place as long
// as info is used. Faces are therefore held by pointer and do not move when the vector grows.
struct Font::Face {
    std::string bytes;
    stbtt_fontinfo info;
};

namespace {

std::unique_ptr<Font::Face> ReadFace(std::string bytes, std::string* error) {
    auto face = std::make_unique<Font::Face>();
    // The bytes move into the face before their address is taken; moving a string later could
    // change it.
    face->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    // stb_truetype is given no length, so very short input is refused before it reads any of it.
    const int offset = face->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    return face;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so
        // one.
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        // Catches a byte that cannot lead and a sequence cut off by the end of the text: with 3
        // bytes, a two-byte lead at index 2 gives 2 + 1 >= 3. The added 1 exempts plain ASCII.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1Fu)
                      : extra == 2 ? (c & 0x0Fu)
                                   : (c & 0x07u);
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n >> 6) == 2;
            cp = (cp << 6) | (n & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence uses up one byte only, so what follows is still read: C3 41 becomes
        // U+FFFD and then 'A'.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::unique_ptr<Font> Font::FromBytes(std::string bytes, std::string* error) {
    auto face = ReadFace(std::move(bytes), error);
    if (!face) return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->faces_.push_back(std::move(face));
    f->ClearAtlas();
    return f;
}

bool Font::AddBoldFace(std::string bytes, std::string* error) {
    auto face = ReadFace(std::move(bytes), error);
    if (!face) return false;
    // Keeps the regular face alone, so the bold one lands at index 1, where layout and measuring
    // look for it.
    faces_.resize(1);
    faces_.push_back(std::move(face));
    return true;
}

// Defined here because destroying the faces needs the complete Face type.
Font::~Font() = default;

void Font::ClearAtlas() {
    height_ = kFirstHeight;
    pixels_.assign(static_cast<size_t>(kAtlasSize) * height_, 0);
    // A solid corner for underlines and cursors.
    for (int y = 0; y < 2; ++y)
        pixels_[static_cast<size_t>(y) * kAtlasSize] =
            pixels_[static_cast<size_t>(y) * kAtlasSize + 1] = 255;
    glyphs_.clear();
    // Packing starts to the right of the solid corner with one empty column between. The shelf
    // height of 2 makes the next shelf start below the corner too.
    shelfX_ = 3;
    shelfY_ = 1;
    shelfHeight_ = 2;
    ++version_;
    // Tells a layout in progress that the texels it has collected no longer hold.
    ++clears_;
}

// Here bottom is a row index that must exist, so the height has to exceed it: from 128, a bottom
// of 300 doubles to 256 and then 512. The width is fixed, so resizing leaves baked texels where
// they are.
bool Font::Reserve(int bottom) {
    if (bottom < height_) return true;
    if (bottom >= kAtlasSize) return false;
    while (height_ <= bottom) height_ = std::min(height_ * 2, kAtlasSize);
    pixels_.resize(static_cast<size_t>(kAtlasSize) * height_, 0);
    ++version_;
    return true;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    // Glyph index 0 is the font's missing-glyph shape; only the regular face is asked.
    return stbtt_FindGlyphIndex(&faces_[0]->info, static_cast<int>(codepoint)) != 0;
}

// The reference points into glyphs_ and dies when the atlas is cleared, which a later call may do,
// so use or copy it before asking for another glyph.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, size_t face) {
    // Without a bold face, index 1 falls back to the regular one before the key is made, so both
    // share one cache entry.
    face = std::min(face, faces_.size() - 1);
    const stbtt_fontinfo* info = &faces_[face]->info;
    const auto key = std::make_tuple(codepoint, pixelSize, face);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(codepoint), &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1,
                                &y1);
    const int w = x1 - x0, h = y1 - y0;
    Glyph g;
    g.advance = advance * scale;
    // Blank glyphs such as a space, and ones too large for the atlas, keep size 0: they advance
    // the pen but are not drawn.
    if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
        // Starts a new shelf when the row is full: at x 1000 a glyph 30 wide gives 1031, past
        // 1024. The extra 1 leaves a gap, so filtering does not pick up a neighbour.
        if (shelfX_ + w + 1 >= kAtlasSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (!Reserve(shelfY_ + h + 1)) {
            // Full: start over; the glyphs still in use are baked again as text asks.
            ClearAtlas();
            return GetGlyph(codepoint, pixelSize, face);
        }
        stbtt_MakeCodepointBitmap(info,
                                  &pixels_[static_cast<size_t>(shelfY_) * kAtlasSize + shelfX_], w,
                                  h, kAtlasSize, scale, scale, static_cast<int>(codepoint));
        // Rows are stored top first, so the glyph's bottom has the larger v.
        g.texels = {shelfX_, shelfY_ + h, shelfX_ + w, shelfY_};
        g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    return glyphs_.emplace(key, g).first->second;
}

float Font::MeasureLine(std::string_view utf8, float pixelSize, bool bold) {
    // Rounds to whole pixels as LayoutOnce does, so both use the same cached glyphs.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    float w = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) w += GetGlyph(cp, size, bold ? 1 : 0).advance;
    return w;
}

std::vector<PlacedGlyph> Font::Layout(std::string_view utf8, const Rect& box,
                                      const TextLayoutOptions& o) {
    return LayoutOnce(utf8, box, o, false);
}

// Does one layout pass; retried marks the second pass, which does not start a third.
std::vector<PlacedGlyph> Font::LayoutOnce(std::string_view utf8, const Rect& box,
                                          const TextLayoutOptions& o, bool retried) {
    const uint64_t clearsAtStart = clears_;
    const size_t face = o.bold && faces_.size() > 1 ? 1 : 0;
    const stbtt_fontinfo* info = &faces_[face]->info;
    const int size = std::max(1, static_cast<int>(std::lround(o.pixelSize)));
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    // The descent is negative below the baseline, so subtracting it adds to the height.
    const float lineHeight = (ascent - descent + gap) * scale * o.lineSpacing;
    const float width = box.size().x;

    // Break into lines: at newlines, and before a word that would overflow.
    std::vector<std::vector<uint32_t>> lines(1);
    std::vector<float> widths(1, 0);
    const std::vector<uint32_t> cps = DecodeUtf8(utf8);
    size_t i = 0;
    while (i < cps.size()) {
        if (cps[i] == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            ++i;
            continue;
        }
        size_t j = i;
        float wordWidth = 0;
        while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n')
            wordWidth += GetGlyph(cps[j++], size, face).advance;
        // A word takes one following space with it. A further space forms a word of its own, so
        // the loop moves on even when no letter was found.
        if (j < cps.size() && cps[j] == ' ') wordWidth += GetGlyph(cps[j++], size, face).advance;
        // A word wider than the box stays on an empty line instead of leaving a blank one above
        // it. The half pixel is slack: in a box 100 wide, 60 + 40.4 stays and 60 + 40.6 wraps.
        if (o.wrap && !lines.back().empty() && widths.back() + wordWidth > width + 0.5f) {
            lines.emplace_back();
            widths.push_back(0);
        }
        lines.back().insert(lines.back().end(), cps.begin() + static_cast<std::ptrdiff_t>(i),
                            cps.begin() + static_cast<std::ptrdiff_t>(j));
        widths.back() += wordWidth;
        i = j;
    }
    // Trailing spaces do not count for alignment.
    for (size_t l = 0; l < lines.size(); ++l) {
        while (!lines[l].empty() && lines[l].back() == ' ') {
            widths[l] -= GetGlyph(' ', size, face).advance;
            lines[l].pop_back();
        }
    }

    // The anchors are listed row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(o.alignment) % 3, row = static_cast<int>(o.alignment) / 3;
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.max.y;
    if (row == 1) top = box.center().y + total * 0.5f;
    if (row == 2) top = box.min.y + total;
    std::vector<PlacedGlyph> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = box.min.x;
        if (column == 1) pen = box.center().x - widths[l] * 0.5f;
        if (column == 2) pen = box.max.x - widths[l];
        // Starts on a whole pixel, which keeps the glyph bitmaps sharp.
        pen = std::round(pen);
        const float baseline =
            std::round(top - ascent * scale - lineHeight * static_cast<float>(l));
        // Zero means no glyph before this one, so kerning does not carry over from the previous
        // line.
        uint32_t previous = 0;
        for (uint32_t cp : lines[l]) {
            if (previous)
                pen += stbtt_GetCodepointKernAdvance(info, static_cast<int>(previous),
                                                     static_cast<int>(cp)) *
                       scale;
            const Glyph& g = GetGlyph(cp, size, face);
            if (g.size.x > 0) {
                const float x = std::round(pen + g.offset.x);
                // The offset counts downward and the screen upward: a baseline at 100 with offset
                // -10 puts the top at 110.
                const float yTop = baseline - g.offset.y;
                // The uv field holds texels until the loop at the end divides them by the atlas
                // size.
                out.push_back({{x, yTop - g.size.y}, {x + g.size.x, yTop}, g.texels});
            }
            pen += g.advance;
            previous = cp;
        }
    }
    // The atlas filled up and started over during this layout: earlier glyphs
    // moved, so lay out again into the fresh atlas.
    if (clears_ != clearsAtStart && !retried) return LayoutOnce(utf8, box, o, true);
    // Texels become uvs once every glyph is baked: baking may have made the atlas taller.
    const Vec4 atlas{kAtlasSize, height_, kAtlasSize, height_};
    for (PlacedGlyph& g : out) g.uv /= atlas;
    return out;
}

}  // namespace vm
